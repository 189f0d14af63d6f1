#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace {

constexpr int kStartSeconds = 10;
constexpr int kMillisPerSecond = 1000;
constexpr int kExitPollMillis = 5;
constexpr const char* kScreen = "1024x768x24";

// posix_spawnp with the child's output sent to /dev/null; the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // -displayfd: Xvfb takes the first free display and writes its number once it accepts clients.
    const pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", kScreen, "-nolisten", "tcp"},
                            actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    if (pid > 0) {
        pollfd p = {fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, kStartSeconds * kMillisPerSecond) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(fds[0]);
    if (pid <= 0) return;
    if (number.empty()) {
        Stop(pid);
        return;
    }
    pid_ = pid;
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) Stop(pid_);
}

int RunProgram(const std::vector<std::string>& args, int seconds) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const pid_t pid = Spawn(args, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid <= 0) return -1;
    // Counted in polls rather than read from a clock: <chrono> does not build for the game's
    // code page, and the limit only has to stop a hung tool.
    const int polls = seconds * kMillisPerSecond / kExitPollMillis;
    int status = 0;
    for (int i = 0; waitpid(pid, &status, WNOHANG) == 0; ++i) {
        if (i >= polls) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        poll(nullptr, 0, kExitPollMillis);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
