// Starts the platform without a window or audio device, with the virtual clock, for tests that
// draw or run frames. One per test binary: construct it in a test environment or fixture.
#pragma once

#include <gtest/gtest.h>

class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    bool Started() const { return started_; }

private:
    bool started_ = false;
};

// The same for a whole test binary:
//   const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform_ = new HeadlessPlatform(); }
    void TearDown() override { delete platform_; }

private:
    HeadlessPlatform* platform_ = nullptr;
};
