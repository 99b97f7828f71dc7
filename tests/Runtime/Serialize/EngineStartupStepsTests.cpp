// What the engine's start-up with graphics asks of its neighbours, and in which order. The
// start-up makes process-wide state, so the case runs in a child process that reports the
// order it saw on its error stream.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/EngineHooks.h"
#include "Runtime/Serialize/EngineInitialization.h"

namespace
{
std::string gSteps;

void RecordPreload()
{
    gSteps += "shaders preloaded;";
}

void RecordGraphicsInitialized()
{
    gSteps += "graphics initialised;";
}

[[noreturn]] void StartGraphicsAndReport()
{
    InitializeEngine();
    GetEngineHooks().preloadShaders = RecordPreload;
    GetGlobalCallbacks().initializedEngineGraphics.Register(RecordGraphicsInitialized);
    InitializeEngineGraphics();
    // A second start-up does nothing.
    InitializeEngineGraphics();
    std::fprintf(stderr, "steps: %s\n", gSteps.c_str());
    std::exit(0);
}
} // namespace

TEST(EngineStartupSteps, TheShadersArePreloadedOnceBeforeTheGraphicsCallbacksRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartGraphicsAndReport(), ::testing::ExitedWithCode(0),
                "steps: shaders preloaded;graphics initialised;\n");
}
