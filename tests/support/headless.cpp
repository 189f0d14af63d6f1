/*
 * Starts the platform headless with the fast clock and a given seed, and shuts it down only if
 * start-up succeeded.
 */
#include "headless.h"

#include "platform/platform.h"

HeadlessPlatform::HeadlessPlatform() {
    PlatformOptions options;
    options.headless = true;
    options.fast = true;
    options.seedGiven = true;
    ConfigurePlatform(options);
    started_ = InitPlatform() == 0;
    SetDrawTarget(kBackBuffer);
    SetTransparentColour(0, 255, 0);
}

HeadlessPlatform::~HeadlessPlatform() {
    if (started_) ShutdownPlatform();
}
