#include <gtest/gtest.h>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"
#include "tests/Runtime/GfxDevice/metal/MetalTestSupport.h"

namespace
{
struct FactoryLog
{
    int calls = 0;
    GfxDeviceRenderer renderer = GfxDeviceRenderer(0);
    uint32_t flags = 0;
};
FactoryLog* gFactoryLog = nullptr;

GfxDevice* RecordingClientFactory(GfxDeviceRenderer renderer, uint32_t flags)
{
    ++gFactoryLog->calls;
    gFactoryLog->renderer = renderer;
    gFactoryLog->flags = flags;
    return ORVEX_NEW(GfxDeviceNull, kMemGfxDevice)();
}

// Runs with a chosen command line and device selection, and leaves no device behind.
class GfxDeviceSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Argc = GetArgc();
        m_Argv = GetArgv();
        m_Selection = GetGfxDeviceSelection();
        m_Factory = GetClientGfxDeviceFactory();
        m_Caps = GetGraphicsCaps();
        gFactoryLog = &m_FactoryLog;
        ASSERT_FALSE(HasActiveGraphicsDevice()) << "a device was left behind";
    }
    void TearDown() override
    {
        GfxDevice* device = ActiveGraphicsDevice();
        SetActiveGraphicsDevice(nullptr);
        ORVEX_DELETE(device, kMemGfxDevice);
        DestroyRealGraphicsDevice();
        SetClientGfxDeviceFactory(m_Factory);
        GetGfxDeviceSelection() = m_Selection;
        SetupArgv(m_Argc, m_Argv);
        GetGraphicsCaps() = m_Caps;
        gFactoryLog = nullptr;
    }

    void UseCommandLine(std::vector<const char*> arguments)
    {
        m_Arguments = std::move(arguments);
        SetupArgv(int(m_Arguments.size()), m_Arguments.data());
    }

    FactoryLog m_FactoryLog;

private:
    int m_Argc = 0;
    const char** m_Argv = nullptr;
    GfxDeviceSelection m_Selection;
    ClientGfxDeviceFactory* m_Factory = nullptr;
    GraphicsCaps m_Caps;
    std::vector<const char*> m_Arguments;
};

struct ApiCase
{
    int api;
    GfxDeviceRenderer renderer;
};

class ShellApiTest : public ::testing::TestWithParam<ApiCase>
{
};

TEST_P(ShellApiTest, MapsToRenderer)
{
    EXPECT_EQ(RendererFromShellRenderingAPI(GetParam().api), GetParam().renderer);
}

INSTANTIATE_TEST_SUITE_P(Apis, ShellApiTest,
                         ::testing::Values(ApiCase{2, kGfxRendererOpenGLES20}, ApiCase{3, kGfxRendererOpenGLES3x},
                                           ApiCase{4, kGfxRendererMetal}, ApiCase{1, kGfxRendererNull},
                                           ApiCase{0, kGfxRendererNull}, ApiCase{17, kGfxRendererNull}));

TEST_F(GfxDeviceSetupTest, AccessorsBeforeCreation)
{
    EXPECT_FALSE(HasActiveGraphicsDevice());
    EXPECT_EQ(ActiveGraphicsDeviceUnchecked(), nullptr);
    EXPECT_EQ(RealGraphicsDevice(), nullptr);
}

TEST_F(GfxDeviceSetupTest, BatchmodeCreatesTheNullDeviceDirectly)
{
    UseCommandLine({"player", "-batchmode"});
    SetClientGfxDeviceFactory(&RecordingClientFactory);
    ASSERT_TRUE(InitializeGfxDevice());
    ASSERT_TRUE(HasActiveGraphicsDevice());
    EXPECT_EQ(ActiveGraphicsDevice()->GetRenderer(), kGfxRendererNull);
    EXPECT_EQ(RealGraphicsDevice(), ActiveGraphicsDevice());
    EXPECT_EQ(RealGraphicsDeviceUnchecked(), ActiveGraphicsDevice());
    EXPECT_EQ(m_FactoryLog.calls, 0) << "the default creation uses the real device";
}

// A batch run builds its content as a rendered one would: the null device takes textures
// of any size a rendering device takes, and of any side.
TEST_F(GfxDeviceSetupTest, BatchmodeLimitsTexturesNoMoreThanARenderingDevice)
{
    UseCommandLine({"player", "-batchmode"});
    ASSERT_TRUE(InitializeGfxDevice());
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(16384, caps.maxTextureSize);
    EXPECT_EQ(16384, caps.maxRenderTextureSize);
    EXPECT_EQ(16384, caps.maxCubeMapSize);
    EXPECT_EQ(2, caps.npotSupport);
}

TEST_F(GfxDeviceSetupTest, SettingSelectsTheThreadedDevice)
{
    UseCommandLine({"player", "-batchmode"});
    SetClientGfxDeviceFactory(&RecordingClientFactory);
    GetGfxDeviceSelection().useThreadedDevice = true;
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(m_FactoryLog.calls, 1);
    EXPECT_EQ(m_FactoryLog.renderer, kGfxRendererNull);
    EXPECT_EQ(m_FactoryLog.flags, uint32_t(kGfxCreateThreaded));
    EXPECT_NE(ActiveGraphicsDevice(), nullptr);
}

TEST_F(GfxDeviceSetupTest, ThreadedSettingWithoutThreadedDeviceFallsBackToTheDevice)
{
    UseCommandLine({"player", "-batchmode"});
    SetClientGfxDeviceFactory(nullptr);
    GetGfxDeviceSelection().useThreadedDevice = true;
    LogCapture log;
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_TRUE(log.Contains("The threaded graphics device is not available; using the device directly"));
    EXPECT_EQ(ActiveGraphicsDevice()->GetRenderer(), kGfxRendererNull);
}

TEST_F(GfxDeviceSetupTest, UnknownRenderingApiFailsStartup)
{
    UseCommandLine({"player"});
    GetGfxDeviceSelection().renderingAPI = 1;
    LogCapture log;
    EXPECT_FALSE(InitializeGfxDevice());
    EXPECT_FALSE(HasActiveGraphicsDevice());
    EXPECT_TRUE(log.Contains("Unknown rendering API 1"));
}

TEST_F(GfxDeviceSetupTest, ClientFlagsChooseRealOrClient)
{
    SetClientGfxDeviceFactory(&RecordingClientFactory);
    GfxDevice* real = CreateClientGfxDevice(kGfxRendererNull, kGfxCreateThreaded | kGfxCreateUseRealDevice);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(m_FactoryLog.calls, 0);
    ORVEX_DELETE(real, kMemGfxDevice);
    GfxDevice* client = CreateClientGfxDevice(kGfxRendererNull, kGfxCreateThreaded);
    EXPECT_EQ(m_FactoryLog.calls, 1);
    ORVEX_DELETE(client, kMemGfxDevice);
}

int gHooksRun = 0;
bool gDeviceAtHook = true;
void BeforeCreationHook()
{
    ++gHooksRun;
    gDeviceAtHook = HasActiveGraphicsDevice();
}

TEST_F(GfxDeviceSetupTest, HooksBeforeCreationRunFirst)
{
    UseCommandLine({"player", "-batchmode"});
    gHooksRun = 0;
    GetGlobalCallbacks().beforeGfxDeviceCreation.Register(BeforeCreationHook);
    const bool created = InitializeGfxDevice();
    GetGlobalCallbacks().beforeGfxDeviceCreation.Unregister(BeforeCreationHook);
    EXPECT_TRUE(created);
    EXPECT_EQ(gHooksRun, 1);
    EXPECT_FALSE(gDeviceAtHook);
}

TEST_F(GfxDeviceSetupTest, TheMetalApiMakesTheMetalDeviceOnTheShellsDevice)
{
    UseCommandLine({"player"});
    GetGfxDeviceSelection().renderingAPI = kShellRenderingAPIMetal;
    {
        LogCapture log;
        EXPECT_FALSE(InitializeGfxDevice()) << "no shell to make it on";
        EXPECT_TRUE(log.Contains("No Metal shell to create the Metal device on"));
    }
    TestMetalShell shell;
    GetGfxDeviceSelection().metalShell = &shell;
    ASSERT_TRUE(InitializeGfxDevice());
    GfxDevice* device = ActiveGraphicsDevice();
    EXPECT_NE(dynamic_cast<GfxDeviceMetal*>(device), nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    SetActiveGraphicsDevice(nullptr);
    ORVEX_DELETE(device, kMemGfxDevice);
}

TEST_F(GfxDeviceSetupTest, RealDeviceIsRegisteredAndDestroyed)
{
    GfxDevice* active = ORVEX_NEW(GfxDeviceNull, kMemGfxDevice)();
    SetActiveGraphicsDevice(active);
    GfxDevice* real = CreateRealGfxDevice(kGfxRendererNull, false);
    SetRealGraphicsDevice(real);
    EXPECT_EQ(RealGraphicsDevice(), real);
    EXPECT_EQ(ActiveGraphicsDevice(), active);
    EXPECT_TRUE(IsRealGfxDeviceThread());
    DestroyRealGraphicsDevice();
    EXPECT_EQ(RealGraphicsDevice(), active);
}
} // namespace
