#include <gtest/gtest.h>
#include <ctime>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/IDeviceModule.h"
#include "Runtime/Core/Modules/IEnlighten.h"
#include "Runtime/Core/Modules/IParticleSystem.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
class FakeAnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
};
class FakeAnimation : public IAnimation
{
};
class FakeEnlighten : public IEnlighten
{
};
class FakePhysics2D : public IPhysics2D
{
    void Simulate() override {}
    void Interpolate() override {}
    void CreateCollision2D(const void*, Ref<ScriptingObject>&) override {}
    bool GetRayIntersection(const Ray2DQuery&, float, int, RaycastHit2D&) override { return false; }
    Orvex::GameObject* GetHitGameObject(const RaycastHit2D&) override { return nullptr; }
};
class FakePhysics : public IPhysics
{
    KitMesh* CreateKitMeshFromMesh(Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    void ReleaseTriangleMesh(KitMesh*) override {}
    void ReleaseConvexMesh(KitMesh*) override {}
};
class FakeTextRendering : public TextRendering::ITextRendering
{
    bool SetGUITexturePixelInset(Object&, const Rectf&) override { return false; }
    bool GUILayerHitTest(Object&, const Vector2f&, Object*&) override { return false; }
    void RenderGUILayerOfCamera(Object&) override {}
};
class FakeRaycast : public IRaycast
{
};
class FakeAudio : public IAudio
{
    void SetListenerPause(bool) override {}
    void SetGlobalPause(bool) override {}
    void FixedUpdate() override {}
    void Update() override {}
    void QuitHook() override {}
    void FrameEndHook() override {}
    void SceneLoadHook() override {}
    void SpareHookA() override {}
    void SpareHookB() override {}
    AudioClip* CreateAudioClipFromDownload(WWW&, bool, bool, int) override { return nullptr; }
    bool IsFormatSupported(const char*) override { return false; }
    AudioKit::DSP* GetOrCreateFilterDSP(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour*) override { return nullptr; }
    void DeleteAudioCustomFilter(AudioCustomFilter*) override {}
    AudioKit::DSP* GetFilterDSP(AudioCustomFilter*) override { return nullptr; }
    void SetDSPBypass(AudioKit::DSP*, bool) override {}
    void AudioManagerAfterLoad(int) override {}
};
class FakeParticles : public IParticleSystem
{
public:
    void SyncJobs() override {}
};

class FakeDeviceModule : public IDeviceModule
{
    void HandleA(int) override {}
    void HandleB(int) override {}
    void HandleC(int) override {}
};

// A module's lifetime: empty before it registers, its provider while it runs, empty after.
template <class Interface, class Provider>
void CheckSlot(Interface* (*get)(), void (*set)(Interface*), const char* name)
{
    EXPECT_EQ(nullptr, get()) << name;
    Provider provider;
    set(&provider);
    EXPECT_EQ(static_cast<Interface*>(&provider), get()) << name;
    // Replacing does not destroy the previous provider; the module does.
    Provider second;
    set(&second);
    EXPECT_EQ(static_cast<Interface*>(&second), get()) << name;
    set(nullptr);
    EXPECT_EQ(nullptr, get()) << name;
}
} // namespace

TEST(ModuleInterfaces, EachSlotHoldsItsModulesProviderWhileTheModuleRuns)
{
    CheckSlot<IAnimationStateNetworkProvider, FakeAnimationStateNetworkProvider>(
        &GetAnimationStateNetworkProvider, &SetAnimationStateNetworkProvider, "animation state network");
    CheckSlot<IAnimation, FakeAnimation>(&GetAnimationInterface, &SetAnimationInterface, "animation");
    CheckSlot<IEnlighten, FakeEnlighten>(&GetEnlightenInterface, &SetEnlightenInterface, "enlighten");
    CheckSlot<IPhysics2D, FakePhysics2D>(&GetPhysics2DInterface, &SetPhysics2DInterface, "physics 2D");
    CheckSlot<IPhysics, FakePhysics>(&GetPhysicsInterface, &SetPhysicsInterface, "physics");
    CheckSlot<TextRendering::ITextRendering, FakeTextRendering>(&GetTextRenderingInterface,
                                                                &SetTextRenderingInterface, "text rendering");
    CheckSlot<IRaycast, FakeRaycast>(&GetRaycastInterface, &SetRaycastInterface, "raycast");
    CheckSlot<IAudio, FakeAudio>(&GetAudioInterface, &SetAudioInterface, "audio");
    CheckSlot<IParticleSystem, FakeParticles>(&GetParticlesInterface, &SetParticlesInterface, "particles");
    CheckSlot<IDeviceModule, FakeDeviceModule>(&GetDeviceModule, &SetDeviceModule, "device module");
}

TEST(ModuleInterfaces, SlotsNoModuleFillsAnswerNull)
{
    EXPECT_EQ(nullptr, GetPlayerModuleInterface());
    EXPECT_EQ(nullptr, GetCullingModuleInterface());
    EXPECT_EQ(nullptr, GetCameraModuleInterface());
    EXPECT_EQ(nullptr, GetPlayerLoopModuleInterface());
    EXPECT_EQ(nullptr, GetGraphicsModuleInterface());
}

TEST(ModuleInterfaces, ScriptingRandomStateIsSeededFromTheCalendarTime)
{
    uint32_t* state = GetScriptingRandomState();
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(state, GetScriptingRandomState());
    // Nothing in the core advances the generator, so the seed is still there.
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    EXPECT_LE(state[0], now);
    EXPECT_GE(state[0] + 24u * 3600u, now);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(1812433253u * state[i - 1] + 1u, state[i]) << i;
}

namespace
{
int gAnsweredColorSpace = 1;
const Object* gAskedPlayerSettings = nullptr;
int AnswerColorSpace(const Object& playerSettings)
{
    gAskedPlayerSettings = &playerSettings;
    return gAnsweredColorSpace;
}
} // namespace

TEST(ModuleInterfaces, ActiveColorSpaceNeedsThePlayerSettings)
{
    gAskedPlayerSettings = nullptr;
    Object* saved = ManagerByIndex(kPlayerSettings);
    SetManagerByIndex(kPlayerSettings, nullptr);
    SetEffectiveColorSpaceFunction(&AnswerColorSpace);
    EXPECT_EQ(-1, GetActiveColorSpace());
    EXPECT_EQ(nullptr, gAskedPlayerSettings);

    // Any object stands in for the settings here: the function decides.
    Object::InitializeAllClasses();
    Object* playerSettings =
        Object::Produce(ClassID(EditorExtension), 0, kMemBaseObject, ObjectCreationMode::Default);
    ASSERT_NE(nullptr, playerSettings);
    SetManagerByIndex(kPlayerSettings, playerSettings);
    for (int answer : {0, 1})
    {
        gAnsweredColorSpace = answer;
        EXPECT_EQ(answer, GetActiveColorSpace());
        EXPECT_EQ(playerSettings, gAskedPlayerSettings);
    }
    SetEffectiveColorSpaceFunction(nullptr);
    EXPECT_EQ(-1, GetActiveColorSpace());
    SetManagerByIndex(kPlayerSettings, saved);
    DestroySingleObject(playerSettings);
}
