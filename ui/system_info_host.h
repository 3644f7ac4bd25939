#pragma once

#include "system_info.h"

// The registry of the machine the program runs on: advapi32 on Windows
// (system_info_win.cpp), nothing elsewhere (every call fails). The search of PATH for a
// desktop's own tool finds nothing on Windows, whose tool the registry names.
namespace host {

bool openKey(SystemInfoPlatform::Key root, const std::string &path,
             SystemInfoPlatform::Key &opened);
bool queryValue(SystemInfoPlatform::Key key, const std::string &name, std::uint32_t &type,
                SystemInfoPlatform::Buffer &buffer, std::uint32_t &size);
void closeKey(SystemInfoPlatform::Key key);
std::string findProgram(const std::string &name);

} // namespace host
