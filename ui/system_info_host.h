#pragma once

#include "system_info.h"

// The registry of the machine the program runs on: advapi32 on Windows
// (system_info_win.cpp), nothing elsewhere (every call fails).
namespace host {

bool openKey(SystemInfoPlatform::Key root, const std::string &path,
             SystemInfoPlatform::Key &opened);
bool queryValue(SystemInfoPlatform::Key key, const std::string &name, std::uint32_t &type,
                SystemInfoPlatform::Buffer &buffer, std::uint32_t &size);
void closeKey(SystemInfoPlatform::Key key);

} // namespace host
