// The host layer of System Info where there is no registry: every lookup fails, and the
// desktop's own tool is found on PATH and started by itself. Plain POSIX, no Qt.
#include "system_info.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

bool isRegularFile(const std::string &path)
{
    // Filled by stat(), and read only when it succeeded. (Written without an initializer, as
    // clang-format 14 and 19 format an empty one differently.)
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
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
    bool fileExists(const std::string &path) override { return isRegularFile(path); }

    std::string findProgram(const std::string &name) override
    {
        // The search follows the user's own PATH, as a desktop's launcher does. Only folders
        // named by their full path take part, so the answer is an absolute path and the program
        // that starts is the one found here, whatever the current folder.
        const char *path = std::getenv("PATH");
        std::string_view folders = path ? path : "";
        while (!folders.empty()) {
            const std::size_t colon = folders.find(':');
            const std::string_view folder = folders.substr(0, colon);
            folders =
                colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
            if (folder.empty() || folder.front() != '/')
                continue;
            std::string candidate(folder);
            if (candidate.back() != '/')
                candidate += '/';
            candidate += name;
            if (isRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        return {};
    }

    bool launch(const std::string &path, const std::vector<std::string> &arguments) override
    {
        // The path is the program itself and each argument goes to it as it stands: no shell
        // splits or expands anything.
        std::vector<std::string> words {path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        // posix_spawn answers only once the program has started, or why it could not.
        if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        // The tool runs on by itself; only its exit is collected, so that it leaves no zombie.
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) == -1 && errno == EINTR) { }
        }).detach();
        return true;
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> makeSystemInfoPlatform()
{
    return std::make_unique<HostPlatform>();
}
