// The particle system's script calls: playback, emission values, bursts, clearing with and
// without children, and destroyed systems.
#include <gtest/gtest.h>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "ScriptAPI/ParticleSystem.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
class ParticleSystemApiTest : public renderingtest::RenderingApiTest
{
protected:
    void TearDown() override
    {
        for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
            DestroyObjectImmediate(*it);
        m_Roots.clear();
        renderingtest::RenderingApiTest::TearDown();
    }
    // A stopped, empty system (or a bare object when withSystem is false) under parent.
    Orvex::GameObject& MakeObject(const char* name, Orvex::GameObject* parent, bool withSystem = true)
    {
        Orvex::GameObject& object = withSystem
                                        ? CreateGameObjectWithComponents(name, "Transform", "ParticleSystem", nullptr)
                                        : CreateGameObjectWithComponents(name, "Transform", nullptr);
        if (parent != nullptr)
            object.GetTransformPtr()->SetParent(parent->GetTransformPtr());
        else
            m_Roots.push_back(&object);
        if (::ParticleSystem* system = SystemOf(object))
        {
            system->Stop();
            system->Clear();
            system->GetShapeModule().SetEnabled(false);
        }
        return object;
    }
    static ::ParticleSystem* SystemOf(Orvex::GameObject& object)
    {
        return static_cast<::ParticleSystem*>(object.GetComponentByClassID(ClassID(ParticleSystem)));
    }
    static Ref<api::ParticleSystem> ApiOf(Orvex::GameObject& object)
    {
        return Handle<api::ParticleSystem>(*SystemOf(object));
    }

private:
    std::vector<Orvex::GameObject*> m_Roots;
};

TEST_F(ParticleSystemApiTest, PlayStopAndBurstsReachTheEngineSystem)
{
    Orvex::GameObject& object = MakeObject("sparks", nullptr);
    ::ParticleSystem& system = *SystemOf(object);
    Ref<api::ParticleSystem> handle = ApiOf(object);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(handle->get_isPlaying());
    handle->Emit(0);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    handle->Emit(3);
    EXPECT_EQ(system.GetParticleCount(), 3u);
    EXPECT_TRUE(system.GetState().stopEmitting) << "a burst does not start the rate";
    handle->Play();
    EXPECT_TRUE(handle->get_isPlaying());
    EXPECT_FALSE(system.GetState().stopEmitting);
    handle->Stop();
    EXPECT_TRUE(system.GetState().stopEmitting);
    EXPECT_EQ(system.GetParticleCount(), 3u) << "live particles play out";
}

TEST_F(ParticleSystemApiTest, ValuesAreTheCurvesScalarsAndSimulationChangesInvalidateTheClosedForm)
{
    Orvex::GameObject& object = MakeObject("confetti", nullptr);
    ::ParticleSystem& system = *SystemOf(object);
    Ref<api::ParticleSystem> handle = ApiOf(object);
    system.GetStateForChange().invalidateProcedural = false;
    handle->set_playbackSpeed(-1.0f);
    EXPECT_EQ(system.GetMainSettings().speed, -1.0f) << "stored unclamped";
    EXPECT_FALSE(system.GetState().invalidateProcedural);
    system.GetEmissionModule().GetRate().minMaxState = kMMCCurve;
    system.GetEmissionModule().GetRate().scalar = 7.0f;
    EXPECT_EQ(handle->get_emissionRate(), 7.0f) << "a curve answers its multiplier";
    handle->set_emissionRate(12.0f);
    EXPECT_EQ(system.GetEmissionModule().GetRate().scalar, 12.0f);
    EXPECT_TRUE(system.GetState().invalidateProcedural);
    handle->set_startSpeed(4.0f);
    EXPECT_EQ(system.GetInitialModule().startSpeed.scalar, 4.0f);
    handle->set_gravityModifier(0.5f);
    EXPECT_EQ(system.GetInitialModule().gravityModifier, 0.5f);
    system.GetInitialModule().startLifetime.scalar = 2.5f;
    EXPECT_EQ(handle->get_startLifetime(), 2.5f);
}

TEST_F(ParticleSystemApiTest, ClearReachesOnlyThroughChildrenThatHaveASystem)
{
    Orvex::GameObject& root = MakeObject("root", nullptr);
    Orvex::GameObject& a = MakeObject("A", &root);
    Orvex::GameObject& b = MakeObject("B", &root, false);
    Orvex::GameObject& c = MakeObject("C", &b);
    for (Orvex::GameObject* object : {&root, &a, &c})
        SystemOf(*object)->Emit(2);
    ApiOf(root)->Clear(false);
    EXPECT_EQ(SystemOf(root)->GetParticleCount(), 0u);
    EXPECT_EQ(SystemOf(a)->GetParticleCount(), 2u);
    SystemOf(root)->Emit(2);
    ApiOf(root)->Clear();
    EXPECT_EQ(SystemOf(root)->GetParticleCount(), 0u);
    EXPECT_EQ(SystemOf(a)->GetParticleCount(), 0u);
    EXPECT_EQ(SystemOf(c)->GetParticleCount(), 2u);

    ScriptArray<Ref<api::ParticleSystem>> all = api::ParticleSystem::GetParticleSystems(ApiOf(root));
    ASSERT_EQ(all.Length(), 2);
    EXPECT_EQ(all.Get(0).Get(), ApiOf(root).Get());
    EXPECT_EQ(all.Get(1).Get(), ApiOf(a).Get());
    ScriptArray<Ref<api::ParticleSystem>> alone = api::ParticleSystem::GetParticleSystems(ApiOf(c));
    ASSERT_EQ(alone.Length(), 1);
    EXPECT_TRUE(api::ParticleSystem::GetParticleSystems(Ref<api::ParticleSystem>()).IsNull());
}

TEST_F(ParticleSystemApiTest, ADestroyedSystemRaisesNullReference)
{
    Orvex::GameObject& object = MakeObject("gone", nullptr);
    Ref<api::ParticleSystem> handle = ApiOf(object);
    api::Object::DestroyImmediate(handle);
    EXPECT_TRUE(api::ParticleSystem::GetParticleSystems(handle).IsNull());
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { handle->Emit(3); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { handle->Play(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { handle->get_isPlaying(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { handle->set_emissionRate(1.0f); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { handle->Clear(false); }));
    // The null array of the destroyed root raises the runtime's own message.
    EXPECT_EQ("Object reference not set to an instance of an object",
              RaisedMessage<NullReferenceException>([&] { handle->Clear(); }));
}
} // namespace
