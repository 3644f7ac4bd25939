#include "system_info.h"

#include "system_info_host.h"

#include <algorithm>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

KeyRead GetKeyValue(SystemInfoPlatform &platform, SystemInfoPlatform::Key KeyRoot,
                    std::string_view KeyName, std::string_view SubKeyRef, std::string &KeyVal)
{
    SystemInfoPlatform::Key key = 0;
    if (!platform.openKey(KeyRoot, std::string(KeyName), key)) {
        KeyVal.clear();
        return KeyRead::NotFound;
    }
    SystemInfoPlatform::Buffer buffer {};
    std::uint32_t type = 0;
    std::uint32_t size = SystemInfoPlatform::kBufferSize;
    if (!platform.queryValue(key, std::string(SubKeyRef), type, buffer, size)) {
        KeyVal.clear();
        platform.closeKey(key);
        return KeyRead::NotFound;
    }
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    if (end == buffer.end()) {
        // Nothing says where such a value ends: it cannot be trusted as a path.
        KeyVal.clear();
        platform.closeKey(key);
        return KeyRead::Error;
    }
    if (type == SystemInfoPlatform::kText) {
        KeyVal.assign(buffer.begin(), end);
    } else if (type == SystemInfoPlatform::kNumber) {
        // A 32-bit number, least significant byte first.
        std::uint32_t number = 0;
        for (std::size_t i = 4; i-- > 0;)
            number = (number << 8) | static_cast<unsigned char>(buffer[i]);
        KeyVal = std::to_string(number);
    }
    platform.closeKey(key);
    return KeyRead::Found;
}

namespace {

// A desktop's own system information tool and the fixed arguments that open its overview.
struct DesktopTool {
    const char *program;
    std::vector<std::string> arguments;
};

// GNOME's settings open on their About panel; KDE's Info Center and HardInfo show their
// overview by themselves.
const DesktopTool kDesktopTools[] = {
    {"gnome-control-center", {"info-overview"}},
    {"kinfocenter", {}},
    {"hardinfo", {}},
};

bool startDesktopTool(SystemInfoPlatform &platform)
{
    for (const DesktopTool &tool : kDesktopTools) {
        const std::string path = platform.findProgram(tool.program);
        if (!path.empty())
            return platform.launch(path, tool.arguments);
    }
    return false;
}

} // namespace

bool startSystemInformation(SystemInfoPlatform &platform)
{
    std::string path;
    switch (GetKeyValue(platform, kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                        "PATH", path)) {
    case KeyRead::Found:
        return platform.launch(path, {});
    case KeyRead::Error:
        return false;
    case KeyRead::NotFound:
        break;
    }
    std::string folder;
    switch (GetKeyValue(platform, kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location",
                        "MSINFO", folder)) {
    case KeyRead::Found:
        break;
    case KeyRead::Error:
        return false;
    case KeyRead::NotFound:
        // The registry names no tool, as everywhere but on Windows: try the desktop's own.
        return startDesktopTool(platform);
    }
    const std::string program = folder + "\\MSINFO32.EXE";
    return platform.fileExists(program) && platform.launch(program, {});
}

namespace {

// Registry values come in the system's ANSI code page, which is the local 8-bit encoding.
QString fromAnsi(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

class HostPlatform final : public SystemInfoPlatform {
public:
    bool openKey(Key root, const std::string &path, Key &opened) override
    {
        return host::openKey(root, path, opened);
    }
    bool queryValue(Key key, const std::string &name, std::uint32_t &type, Buffer &buffer,
                    std::uint32_t &size) override
    {
        return host::queryValue(key, name, type, buffer, size);
    }
    void closeKey(Key key) override { host::closeKey(key); }
    bool fileExists(const std::string &path) override { return QFileInfo(fromAnsi(path)).isFile(); }
    std::string findProgram(const std::string &name) override { return host::findProgram(name); }
    bool launch(const std::string &path, const std::vector<std::string> &arguments) override
    {
        // The path is the program itself and each argument goes to it as it stands: no shell
        // splits or expands anything.
        QStringList list;
        for (const std::string &argument : arguments)
            list << fromAnsi(argument);
        return QProcess::startDetached(fromAnsi(path), list);
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> makeSystemInfoPlatform()
{
    return std::make_unique<HostPlatform>();
}

#ifndef _WIN32
// Without a registry there is nothing to open, so every lookup comes back empty.
namespace host {

bool openKey(SystemInfoPlatform::Key, const std::string &, SystemInfoPlatform::Key &)
{
    return false;
}

bool queryValue(SystemInfoPlatform::Key, const std::string &, std::uint32_t &,
                SystemInfoPlatform::Buffer &, std::uint32_t &)
{
    return false;
}

void closeKey(SystemInfoPlatform::Key) { }

std::string findProgram(const std::string &name)
{
    // The search follows the user's own PATH, as a desktop's launcher does; the answer is an
    // absolute path, so the program that starts is the one found here.
    return QStandardPaths::findExecutable(QString::fromLocal8Bit(name.c_str()))
        .toLocal8Bit()
        .toStdString();
}

} // namespace host
#endif
