// Starts one benchmark program and hands it the moment of its start, so that it can time its
// whole life from before the exec: startup_launch PROGRAM [ARGS...]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string launched = std::to_string(now.tv_sec * 1000000000LL + now.tv_nsec);
    setenv("FLUMO_BENCH_LAUNCH_NS", launched.c_str(), 1);
    pid_t child = 0;
    if (posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
