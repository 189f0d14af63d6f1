// A virtual X server for tests that need a real window and real key presses, and a way to run
// the X tools that drive it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class VirtualDisplay {
public:
    // Starts Xvfb on a display number it picks itself (so that tests may run side by side) and
    // points DISPLAY at it. Started() is false when Xvfb is not installed or does not come up.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Started() const { return pid_ > 0; }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Runs a program found on PATH with its output discarded; its exit code, or -1 when it cannot
// be started or has not ended after `seconds` (it is then killed).
int RunProgram(const std::vector<std::string>& args, int seconds);
