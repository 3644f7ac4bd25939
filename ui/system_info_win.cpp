#include "system_info_host.h"

#ifdef _WIN32

#include <windows.h>

namespace host {

namespace {

HKEY toHandle(SystemInfoPlatform::Key key)
{
    // The root keys are predefined handles whose values Windows sign-extends on 64 bits.
    if (key == kHKeyLocalMachine)
        return HKEY_LOCAL_MACHINE;
    return reinterpret_cast<HKEY>(key);
}

} // namespace

bool openKey(SystemInfoPlatform::Key root, const std::string &path, SystemInfoPlatform::Key &opened)
{
    HKEY key = nullptr;
    // Read access only: the key is never written, and an ordinary user may not ask for more.
    if (RegOpenKeyExA(toHandle(root), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    opened = reinterpret_cast<SystemInfoPlatform::Key>(key);
    return true;
}

bool queryValue(SystemInfoPlatform::Key key, const std::string &name, std::uint32_t &type,
                SystemInfoPlatform::Buffer &buffer, std::uint32_t &size)
{
    DWORD valueType = 0;
    DWORD length = static_cast<DWORD>(buffer.size());
    const LONG result = RegQueryValueExA(toHandle(key), name.c_str(), nullptr, &valueType,
                                         reinterpret_cast<LPBYTE>(buffer.data()), &length);
    if (result != ERROR_SUCCESS)
        return false;
    type = valueType;
    size = length;
    return true;
}

void closeKey(SystemInfoPlatform::Key key)
{
    RegCloseKey(toHandle(key));
}

std::string findProgram(const std::string &)
{
    // The registry alone names Windows's tool; no program on PATH stands in for it.
    return {};
}

} // namespace host

#endif
