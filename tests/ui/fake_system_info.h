#pragma once

#include "system_info.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

// A registry, a file system, a PATH and a program launcher that hold only what a test puts in
// them, and remember what was asked of them.
class FakeSystemInfo final : public SystemInfoPlatform {
public:
    struct Value {
        std::uint32_t type = kText;
        std::string data; // copied as it stands, without a closing zero
    };

    std::map<std::string, std::map<std::string, Value>> keys; // key path -> value name -> value
    std::set<std::string> files;
    std::set<std::string> startable;
    std::map<std::string, std::string> onPath; // program name -> its full path

    std::vector<std::string> searched; // every program name looked up on PATH

    std::vector<std::string> triedKeys; // every key the caller tried to open
    std::vector<std::string> openedKeys;
    std::vector<std::string> queriedValues;
    std::vector<std::string> launched;
    std::vector<std::vector<std::string>> launchedArguments; // one entry per launch
    int openNow = 0; // keys opened and not yet closed

    bool openKey(Key root, const std::string &path, Key &opened) override
    {
        triedKeys.push_back(path);
        if (root != kHKeyLocalMachine || keys.count(path) == 0)
            return false;
        openedKeys.push_back(path);
        opened = openedKeys.size();
        ++openNow;
        return true;
    }

    bool queryValue(Key key, const std::string &name, std::uint32_t &type, Buffer &buffer,
                    std::uint32_t &size) override
    {
        const std::string &path = openedKeys.at(key - 1);
        queriedValues.push_back(path + ":" + name);
        const auto &values = keys.at(path);
        const auto found = values.find(name);
        // A value longer than the buffer fails as the registry's own query does.
        if (found == values.end() || found->second.data.size() > buffer.size())
            return false;
        std::copy(found->second.data.begin(), found->second.data.end(), buffer.begin());
        type = found->second.type;
        size = static_cast<std::uint32_t>(found->second.data.size());
        return true;
    }

    void closeKey(Key) override { --openNow; }

    bool fileExists(const std::string &path) override { return files.count(path) != 0; }

    std::string findProgram(const std::string &name) override
    {
        searched.push_back(name);
        const auto found = onPath.find(name);
        return found == onPath.end() ? std::string() : found->second;
    }

    bool launch(const std::string &path, const std::vector<std::string> &arguments) override
    {
        launched.push_back(path);
        launchedArguments.push_back(arguments);
        return startable.count(path) != 0;
    }
};

inline const std::string kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline const std::string kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
