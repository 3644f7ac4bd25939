// The registry lookups of the About box's System Info button and the order in which it tries
// them. Plain C++: the host layer below it (advapi32 on Windows) is reached only through
// SystemInfoPlatform.
#include "system_info.h"

#include <algorithm>
#include <utility>

bool isFullPath(std::string_view path)
{
    const auto isLetter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    // "C:\..." names a drive; "\\server\share\..." a network share. Anything else is relative
    // to a current folder or left to a search of PATH.
    const bool drive = path.size() > 3 && isLetter(path[0]) && path[1] == ':' && path[2] == '\\';
    const bool share = path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
    return drive || share;
}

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

std::optional<SystemInfoTool> findDesktopTool(SystemInfoPlatform &platform)
{
    for (const DesktopTool &tool : kDesktopTools) {
        std::string path = platform.findProgram(tool.program);
        if (!path.empty())
            return SystemInfoTool {std::move(path), tool.arguments};
    }
    return std::nullopt;
}

// One registry lookup of a program's path or folder. A value that is read but cannot name a
// file by its full path (a number, a bare name, an empty text) counts as not found, so that
// nothing is ever looked for in a current folder or on PATH.
KeyRead lookUp(SystemInfoPlatform &platform, std::string_view key, std::string_view name,
               std::string &value)
{
    const KeyRead read = GetKeyValue(platform, kHKeyLocalMachine, key, name, value);
    if (read == KeyRead::Found && !isFullPath(value)) {
        value.clear();
        return KeyRead::NotFound;
    }
    return read;
}

} // namespace

std::optional<SystemInfoTool> findSystemInformationTool(SystemInfoPlatform &platform)
{
    std::string path;
    switch (lookUp(platform, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) {
    case KeyRead::Found:
        return SystemInfoTool {path, {}};
    case KeyRead::Error:
        return std::nullopt;
    case KeyRead::NotFound:
        break;
    }
    std::string folder;
    switch (lookUp(platform, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", folder)) {
    case KeyRead::Found:
        break;
    case KeyRead::Error:
        return std::nullopt;
    case KeyRead::NotFound:
        // The registry names no tool, as everywhere but on Windows: try the desktop's own.
        return findDesktopTool(platform);
    }
    std::string program = folder + "\\MSINFO32.EXE";
    if (!platform.fileExists(program))
        return std::nullopt;
    return SystemInfoTool {std::move(program), {}};
}

bool startSystemInformation(SystemInfoPlatform &platform)
{
    const std::optional<SystemInfoTool> tool = findSystemInformationTool(platform);
    return tool && platform.launch(tool->path, tool->arguments);
}
