// Real write failures for tests, made without special privileges, so that they work the same on
// a developer's machine, in a container running as root and in CI.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

// While it lives, no file of this process may grow past `bytes`: a longer write fails part way
// (EFBIG) exactly as it would on a full disk. The signal the system sends with it is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

private:
    rlimit saved_ = {};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// While it lives, file permissions bind this process: run as root, it acts with the effective
// user and group of "nobody" (whom a directory of mode 0555 refuses); otherwise it changes nothing.
class WithoutPrivileges {
public:
    WithoutPrivileges() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        if (setegid(kNobody) != 0) return;
        if (seteuid(kNobody) != 0) {
            if (setegid(0) != 0) std::abort();
            return;
        }
        active_ = true;
        dropped_ = true;
    }
    ~WithoutPrivileges() {
        if (!dropped_) return;
        if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
    }
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;
    // False when running as root and the ids could not be changed: the test cannot show anything.
    bool Active() const { return active_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool active_ = false;
    bool dropped_ = false;
};
