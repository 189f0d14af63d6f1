// Starts the platform without a window or audio device, with the virtual clock, for tests that
// draw or run frames. One per test binary: construct it in a test environment or fixture.
#pragma once

class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    bool Started() const { return started_; }

private:
    bool started_ = false;
};
