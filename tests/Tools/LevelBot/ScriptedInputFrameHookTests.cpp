// The shell's frame hook, through which the bot drives the player from inside: each frame
// step of the recorded input reaches it with the step's index and time, and a removed hook
// hears nothing more.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "Classes/Orvex/ScriptedInputFrameHook.h"
#include "Classes/Orvex/ScriptedInputPlayer.h"

namespace ScriptedInputFrameHookTestsFile
{
namespace
{
struct Heard
{
    uint32_t frame;
    double timestamp;
};
std::vector<Heard> gHeard;

void Listen(uint32_t frame, double timestamp)
{
    gHeard.push_back(Heard{frame, timestamp});
}

TEST(ScriptedInputFrameHook, HearsEachFrameStepUntilRemoved)
{
    gHeard.clear();
    SetScriptedInputFrameHook(&Listen);
    EXPECT_TRUE(ApplyScriptedInputFrame(0, 0.0));
    EXPECT_TRUE(ApplyScriptedInputFrame(1, 1.0 / 60.0));
    EXPECT_TRUE(ApplyScriptedInputFrame(7, 0.5));
    SetScriptedInputFrameHook(nullptr);
    EXPECT_TRUE(ApplyScriptedInputFrame(8, 0.75));
    ASSERT_EQ(3u, gHeard.size());
    EXPECT_EQ(0u, gHeard[0].frame);
    EXPECT_EQ(1u, gHeard[1].frame);
    EXPECT_EQ(1.0 / 60.0, gHeard[1].timestamp);
    EXPECT_EQ(7u, gHeard[2].frame);
    EXPECT_EQ(0.5, gHeard[2].timestamp);
    gHeard.clear();
}
} // namespace
} // namespace ScriptedInputFrameHookTestsFile
