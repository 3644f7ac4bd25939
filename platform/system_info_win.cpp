// The host layer of System Info on Windows: the registry through advapi32, the file system and
// the launch of a program by its full path. Plain Win32, no Qt, so that it and the lookups above
// it build and run with the MinGW compiler alone.
#include "system_info.h"

#include <windows.h>

namespace {

HKEY toHandle(SystemInfoPlatform::Key key)
{
    // The root keys are predefined handles whose values Windows sign-extends on 64 bits.
    if (key == kHKeyLocalMachine)
        return HKEY_LOCAL_MACHINE;
    return reinterpret_cast<HKEY>(key);
}

// Texts go to Windows in the system's ANSI code page, as the registry gives them.
class WindowsPlatform final : public SystemInfoPlatform {
public:
    bool openKey(Key root, const std::string &path, Key &opened) override
    {
        HKEY key = nullptr;
        // Read access only: the key is never written, and an ordinary user may not ask for more.
        if (RegOpenKeyExA(toHandle(root), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        opened = reinterpret_cast<Key>(key);
        return true;
    }

    bool queryValue(Key key, const std::string &name, std::uint32_t &type, Buffer &buffer,
                    std::uint32_t &size) override
    {
        DWORD valueType = 0;
        DWORD length = static_cast<DWORD>(buffer.size());
        if (RegQueryValueExA(toHandle(key), name.c_str(), nullptr, &valueType,
                             reinterpret_cast<LPBYTE>(buffer.data()), &length)
            != ERROR_SUCCESS)
            return false;
        type = valueType;
        size = length;
        return true;
    }

    void closeKey(Key key) override { RegCloseKey(toHandle(key)); }

    bool fileExists(const std::string &path) override
    {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES
            && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

    std::string findProgram(const std::string &) override
    {
        // The registry alone names Windows's tool; no program on PATH stands in for it.
        return {};
    }

    bool launch(const std::string &path, const std::vector<std::string> &arguments) override
    {
        // Only a full path starts anything: with the program named as the application, Windows
        // searches neither the current folder nor PATH for it.
        if (!isFullPath(path))
            return false;
        std::string commandLine = '"' + path + '"';
        for (const std::string &argument : arguments)
            commandLine += " \"" + argument + '"';
        STARTUPINFOA startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process {};
        if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return false;
        // The tool runs on by itself; nothing waits for it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> makeSystemInfoPlatform()
{
    return std::make_unique<WindowsPlatform>();
}
