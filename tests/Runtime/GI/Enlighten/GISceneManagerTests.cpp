#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GI/Enlighten/GIHashes.h"
#include "Runtime/GI/Enlighten/GISceneManager.h"
#include "Runtime/GI/Enlighten/GISceneManagerClient.h"
#include "Runtime/GI/Light.h"
#include "tests/Runtime/GI/LightTestSupport.h"

namespace
{
// Records what the scene manager tells it and keeps the base behaviour.
class RecordingClient : public GISceneManagerClient
{
public:
    RecordingClient(uint32_t flags, int priority = 5, int mask = 7) : m_Flags(flags), m_Priority(priority), m_Mask(mask) {}
    int GetPriority() override { return m_Priority; }
    uint32_t GetUpdateFlags() override { return m_Flags; }
    bool ReservedQuery6() override { return true; }
    void ReservedEvent7() override {}
    int GetLightMask() override { return m_Mask; }
    void OnEngineHook() override { calls.push_back("engine hook"); }
    void OnExitPlayMode() override { calls.push_back("exit play mode"); }
    void OnPreUpdate() override { calls.push_back("pre"); }
    void UpdateClient() override { calls.push_back("update"); }
    void LoadSceneData(const char* path) override { calls.push_back(std::string("load ") + path); }
    void LightsChanged(const LightChanges& changes) override
    {
        calls.push_back("lights +" + std::to_string(changes.added.size()) + " -" + std::to_string(changes.removed.size()));
        GISceneManagerClient::LightsChanged(changes);
    }

    std::vector<std::string> calls;

private:
    uint32_t m_Flags;
    int m_Priority;
    int m_Mask;
};

class GISceneManagerTest : public LightTest
{
protected:
    GISceneManager m_Manager;
};

int SetSlots(const CallbackArray<GlobalCallback>& list)
{
    int count = 0;
    for (GlobalCallback slot : list.slots)
        count += slot != nullptr ? 1 : 0;
    return count;
}

bool SameHash(const Hash128& a, const Hash128& b)
{
    return a.hashData.u64[0] == b.hashData.u64[0] && a.hashData.u64[1] == b.hashData.u64[1];
}
} // namespace

TEST_F(GISceneManagerTest, PhasesRunInOrderForTheClientsWhoseFlagsAskForThem)
{
    RecordingClient all(kGIUpdateLights | kGIUpdateEnvironment | kGIUpdatePre | kGIUpdateClient);
    RecordingClient none(0);
    m_Manager.AddClient(&all);
    m_Manager.AddClient(&none);
    NewLight(kLightKindPoint);
    m_Manager.Update();
    EXPECT_EQ(all.calls, (std::vector<std::string>{"pre", "lights +1 -0", "update"}));
    EXPECT_TRUE(none.calls.empty());
    // Nothing changed: no light call the second frame.
    all.calls.clear();
    m_Manager.Update();
    EXPECT_EQ(all.calls, (std::vector<std::string>{"pre", "update"}));
}

TEST_F(GISceneManagerTest, RecolouringALightIsOneRemovedAndOneAdded)
{
    RecordingClient client(kGIUpdateLights);
    m_Manager.AddClient(&client);
    Light& light = NewLight(kLightKindSpot);
    m_Manager.Update();
    light.SetColor(ColorRGBAf(1.0f, 0.9999f, 1.0f, 1.0f));
    m_Manager.Update();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"lights +1 -0", "lights +1 -1"}));
    EXPECT_EQ(client.GetLightState().size(), 1u);
    EXPECT_TRUE(SameHash(client.GetLightState()[0].hash, ComputeLightHash(light)));
    EXPECT_EQ(client.GetLightState()[0].instanceID, light.GetInstanceID());
}

TEST_F(GISceneManagerTest, MovingADirectionalLightChangesNothingRotatingItDoes)
{
    Light& directional = NewLight(kLightKindDirectional);
    Light& point = NewLight(kLightKindPoint);
    const Hash128 directionalBefore = ComputeLightHash(directional);
    const Hash128 pointBefore = ComputeLightHash(point);
    directional.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(5.0f, 1.0f, -2.0f));
    point.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(5.0f, 1.0f, -2.0f));
    EXPECT_TRUE(SameHash(ComputeLightHash(directional), directionalBefore));
    EXPECT_FALSE(SameHash(ComputeLightHash(point), pointBefore));
    directional.GetGameObjectPtr()->GetTransformPtr()->SetRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    EXPECT_FALSE(SameHash(ComputeLightHash(directional), directionalBefore));
}

TEST_F(GISceneManagerTest, LightsWithBitsOutsideTheMaskAreIgnoredAndZeroPassesAnyMask)
{
    RecordingClient client(kGIUpdateLights, 5, 4);
    m_Manager.AddClient(&client);
    // Each light has its own range, so that each has its own hash.
    float range = 1.0f;
    for (int value : {1, 0, 4})
    {
        Light& light = NewLight(kLightKindPoint);
        light.SetLightmapping(value);
        light.SetRange(range++);
    }
    Light& off = NewLight(kLightKindPoint);
    off.SetRange(range);
    off.SetLightmapping(0);
    off.SetEnabled(false);
    m_Manager.Update();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"lights +2 -0"}));
}

TEST_F(GISceneManagerTest, ClientsAreSortedByPriorityAndUnknownRemovalsIgnored)
{
    RecordingClient late(0, 9), early(0, 1), middle(0, 4);
    m_Manager.AddClient(&late);
    m_Manager.AddClient(&early);
    m_Manager.AddClient(&middle);
    m_Manager.LoadSceneData("level");
    RecordingClient stranger(0);
    m_Manager.RemoveClient(&stranger);
    EXPECT_EQ(m_Manager.GetClientCount(), 3u);
    m_Manager.RemoveClient(&middle);
    m_Manager.LoadSceneData("next");
    EXPECT_EQ(early.calls, (std::vector<std::string>{"load level", "load next"}));
    EXPECT_EQ(middle.calls, (std::vector<std::string>{"load level"}));
}

TEST_F(GISceneManagerTest, ResetClearsTheLightStateAndTheEnvironmentHash)
{
    RecordingClient client(kGIUpdateLights);
    m_Manager.AddClient(&client);
    NewLight(kLightKindPoint);
    m_Manager.Update();
    ASSERT_EQ(client.GetLightState().size(), 1u);
    m_Manager.ResetClients();
    EXPECT_EQ(client.GetLightState().size(), 0u);
    m_Manager.Update();
    EXPECT_EQ(client.calls.back(), "lights +1 -0") << "the light is told again after a reset";
}

// The engine reaches the GI clients only through the two hook lists the shared manager joins.
TEST(GISceneManagerHooks, TheSharedManagerJoinsBothHookListsAndLeavesThemWhenReleased)
{
    const bool hadManager = HasGISceneManager();
    const int engineSlots = SetSlots(GetGlobalCallbacks().notRun16);
    const int exitSlots = SetSlots(GetGlobalCallbacks().notRun17);
    CreateGISceneManager();
    if (!hadManager)
    {
        EXPECT_EQ(SetSlots(GetGlobalCallbacks().notRun16), engineSlots + 1);
        EXPECT_EQ(SetSlots(GetGlobalCallbacks().notRun17), exitSlots + 1);
    }
    RecordingClient client(0);
    GetGISceneManager()->AddClient(&client);
    GetGlobalCallbacks().notRun16.Invoke();
    GetGlobalCallbacks().notRun17.Invoke();
    GetGISceneManager()->RemoveClient(&client);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"engine hook", "exit play mode"}));
    if (hadManager)
        return;
    ReleaseGISceneManager();
    EXPECT_EQ(SetSlots(GetGlobalCallbacks().notRun16), engineSlots);
    EXPECT_EQ(SetSlots(GetGlobalCallbacks().notRun17), exitSlots);
}
