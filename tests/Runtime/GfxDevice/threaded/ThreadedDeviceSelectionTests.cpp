// Device creation puts the threaded client in front of the real device when the setting or the
// command line asks for it, even where the default would use the device directly.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/threaded/ClientGfxDeviceCreation.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

namespace
{
struct SelectionCase
{
    const char* name;
    bool setting;
    bool commandLine;
    bool expectClient;
};

class ThreadedDeviceSelectionTest : public ::testing::TestWithParam<SelectionCase>
{
protected:
    void SetUp() override
    {
        m_Argc = GetArgc();
        m_Argv = GetArgv();
        m_Selection = GetGfxDeviceSelection();
        m_Factory = GetClientGfxDeviceFactory();
        m_Mode = GetGfxThreadingMode();
        // A batch run's device start fills the capability record.
        m_Caps = GetGraphicsCaps();
        SetClientGfxDeviceFactory(&CreateThreadedClientGfxDevice);
    }
    void TearDown() override
    {
        GfxDevice* device = ActiveGraphicsDevice();
        SetActiveGraphicsDevice(nullptr);
        ORVEX_DELETE(device, kMemGfxDevice);
        DestroyRealGraphicsDevice();
        SetClientGfxDeviceFactory(m_Factory);
        GetGfxDeviceSelection() = m_Selection;
        SetGfxThreadingMode(m_Mode);
        SetupArgv(m_Argc, m_Argv);
        GetGraphicsCaps() = m_Caps;
    }

    std::vector<const char*> m_Arguments;

private:
    int m_Argc = 0;
    const char** m_Argv = nullptr;
    GfxDeviceSelection m_Selection;
    ClientGfxDeviceFactory* m_Factory = nullptr;
    GfxThreadingMode m_Mode = kGfxThreadingDirect;
    GraphicsCaps m_Caps;
};

TEST_P(ThreadedDeviceSelectionTest, ChoosesTheClientOnlyWhenAsked)
{
    const SelectionCase& c = GetParam();
    m_Arguments = {"player", "-batchmode"};
    if (c.commandLine)
        m_Arguments.push_back("-threaded-graphics");
    SetupArgv(int(m_Arguments.size()), m_Arguments.data());
    GetGfxDeviceSelection().useThreadedDevice = c.setting;

    ASSERT_TRUE(InitializeGfxDevice());
    GfxDevice* device = ActiveGraphicsDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererNull);
    GfxDeviceClient* client = dynamic_cast<GfxDeviceClient*>(device);
    EXPECT_EQ(client != nullptr, c.expectClient);
    if (client == nullptr)
        return;
    EXPECT_TRUE(client->IsThreaded());
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingThreaded);
    ASSERT_NE(client->GetRealDevice(), nullptr);
    // A frame goes through the render thread and comes back.
    client->BeginFrame();
    Matrix4x4f world;
    world.SetIdentity();
    world[12] = 5;
    client->SetWorldMatrix(world);
    client->EndFrame();
    client->FinishRendering();
    EXPECT_EQ(client->GetRealDevice()->GetWorldMatrix()[12], 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Selection, ThreadedDeviceSelectionTest,
                         ::testing::Values(SelectionCase{"Neither", false, false, false},
                                           SelectionCase{"Setting", true, false, true},
                                           SelectionCase{"CommandLine", false, true, true}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });
} // namespace
