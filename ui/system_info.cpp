// The host layer of System Info where there is no registry: every lookup fails, and the
// desktop's own tool is found on PATH and started by Qt.
#include "system_info.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace {

QString fromLocal(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

class HostPlatform final : public SystemInfoPlatform {
public:
    // Without a registry there is nothing to open, so every lookup comes back empty.
    bool openKey(Key, const std::string &, Key &) override { return false; }
    bool queryValue(Key, const std::string &, std::uint32_t &, Buffer &, std::uint32_t &) override
    {
        return false;
    }
    void closeKey(Key) override { }
    bool fileExists(const std::string &path) override
    {
        return QFileInfo(fromLocal(path)).isFile();
    }
    std::string findProgram(const std::string &name) override
    {
        // The search follows the user's own PATH, as a desktop's launcher does; the answer is an
        // absolute path, so the program that starts is the one found here.
        return QStandardPaths::findExecutable(fromLocal(name)).toLocal8Bit().toStdString();
    }
    bool launch(const std::string &path, const std::vector<std::string> &arguments) override
    {
        // The path is the program itself and each argument goes to it as it stands: no shell
        // splits or expands anything.
        QStringList list;
        for (const std::string &argument : arguments)
            list << fromLocal(argument);
        return QProcess::startDetached(fromLocal(path), list);
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> makeSystemInfoPlatform()
{
    return std::make_unique<HostPlatform>();
}
