// What the ES device detects on the running context.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"

namespace
{
TEST_F(GLESDeviceTest, TheNoExtensionsSwitchTakesEveryExtensionRuleItsMissingBranch)
{
    const GraphicsCapsGLES with = GetGraphicsCapsGLES();
    ASSERT_FALSE(with.extensions.empty());
    const int argc = GetArgc();
    const char** argv = GetArgv();
    std::vector<const char*> switched(argv, argv + argc);
    switched.push_back("-no-extensions");
    SetupArgv(int(switched.size()), switched.data());
    const bool created = Recreate(with.level);
    const GraphicsCapsGLES without = GetGraphicsCapsGLES();
    const bool astcSeen = HasGLExtension("GL_KHR_texture_compression_astc_ldr");
    // The process's own arguments again: they outlive the test, a copy would not.
    SetupArgv(argc, argv);
    ASSERT_TRUE(created);
    ASSERT_TRUE(Recreate(with.level));

    EXPECT_FALSE(astcSeen);
    EXPECT_EQ(without.level, with.level);
    EXPECT_FALSE(without.hasDebugLabel);
    EXPECT_EQ(without.maxAnisotropy, 1);
    EXPECT_FALSE(without.formatSupported[kTexFormatASTC_RGBA_4x4]);
    EXPECT_FALSE(without.formatSupported[kTexFormatBGRA32]);
    EXPECT_FALSE(without.hasTimerQuery);
    // Core features of the level stay.
    EXPECT_EQ(without.hasInstancing, with.hasInstancing);
    EXPECT_EQ(without.formatSupported[kTexFormatETC2_RGB], with.formatSupported[kTexFormatETC2_RGB]);
    // The limits: at most 11 vertex attributes.
    EXPECT_LE(without.maxVertexAttributes, 11);
    EXPECT_EQ(without.compilerTargets, with.compilerTargets);
}
} // namespace
