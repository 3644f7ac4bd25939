#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the About box's System Info button needs of the operating system: the registry (read
// only), a file-existence test, a search of PATH and the launch of a program by its path.
// Elsewhere than on Windows there is no registry and every lookup fails; on Windows the search
// of PATH finds nothing, as the registry alone names the tool there. This header and
// system_info.cpp need no Qt; the host layer is system_info_win.cpp on Windows and
// system_info_unix.cpp elsewhere.
class SystemInfoPlatform {
public:
    using Key = std::uintptr_t;
    static constexpr std::size_t kBufferSize = 1024;
    using Buffer = std::array<char, kBufferSize>;
    // Registry value types.
    static constexpr std::uint32_t kText = 1;
    static constexpr std::uint32_t kNumber = 4;

    virtual ~SystemInfoPlatform() = default;

    // Opens path below root for reading; false when that fails.
    virtual bool openKey(Key root, const std::string &path, Key &opened) = 0;
    // Copies the value into buffer, which comes filled with zero characters, and sets size to
    // the bytes copied; false when the value is missing or longer than the buffer.
    virtual bool queryValue(Key key, const std::string &name, std::uint32_t &type, Buffer &buffer,
                            std::uint32_t &size) = 0;
    virtual void closeKey(Key key) = 0;
    virtual bool fileExists(const std::string &path) = 0;
    // The full path of the executable called name in a folder of PATH, or empty when none is.
    virtual std::string findProgram(const std::string &name) = 0;
    // Starts the program at path by itself with exactly these arguments, not through a shell;
    // false when it cannot start.
    virtual bool launch(const std::string &path, const std::vector<std::string> &arguments) = 0;
};

// HKEY_LOCAL_MACHINE, the root of both lookups.
inline constexpr SystemInfoPlatform::Key kHKeyLocalMachine = 0x80000002;

// Whether path names a file by its full path: a drive letter, a colon and a backslash, or a
// network share ("\\server\share..."). Nothing else is ever launched.
bool isFullPath(std::string_view path);

// The platform of the running program: the real registry on Windows, none elsewhere.
std::unique_ptr<SystemInfoPlatform> makeSystemInfoPlatform();

enum class KeyRead {
    Found, // a value was read (true)
    NotFound, // no such key or value, or one longer than the buffer (false)
    Error, // the value fills the whole buffer with no zero character in it
};

// Reads the value SubKeyRef of the key KeyName below KeyRoot into KeyVal. Text is taken up to
// its first zero character; a number (type 4) is written in plain decimal; any other type
// leaves KeyVal as it was. Unless Found, KeyVal is empty. The key is always closed again.
KeyRead GetKeyValue(SystemInfoPlatform &platform, SystemInfoPlatform::Key KeyRoot,
                    std::string_view KeyName, std::string_view SubKeyRef, std::string &KeyVal);

// The system information tool: a program by its full path and the arguments that open its
// overview.
struct SystemInfoTool {
    std::string path;
    std::vector<std::string> arguments;
};

// The system information tool, as the registry names it: first the PATH of
// "SOFTWARE\Microsoft\Shared Tools\MSINFO", else MSINFO32.EXE in the folder that MSINFO of
// "SOFTWARE\Microsoft\Shared Tools Location" names, if that file exists. A value that is not a
// full path (a number, a bare name, an empty text) counts as not found. When the registry
// names neither, the first desktop tool found on PATH in the order gnome-control-center (its
// About panel), kinfocenter, hardinfo. None when nothing names a tool, or at once when a lookup
// fails with an error.
std::optional<SystemInfoTool> findSystemInformationTool(SystemInfoPlatform &platform);

// Starts the tool found above; false when there is none or it fails to start (no other tool is
// tried then).
bool startSystemInformation(SystemInfoPlatform &platform);
