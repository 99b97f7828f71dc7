#include "ParticleSystemTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Player/TimeManager.h"

void ParticleSystemFixture::SetUp()
{
    SetUpParticleTestWorld();
}

void ParticleSystemFixture::TearDown()
{
    TearDownParticleTestWorld(objects);
}

ParticleSystem& ParticleSystemFixture::MakeSystem(uint32_t seed)
{
    return MakeTestParticleSystem(objects, seed);
}

void SetUpParticleTestWorld()
{
    Object::InitializeAllClasses();
    Orvex::CreateBehaviourManagers();
    SetManagerByIndex(kTimeManager, Object::Produce(ClassID(TimeManager), 0, kMemManager, ObjectCreationMode::Default));
    // Start-up's class initialisation makes the manager and gives the renderer scene its
    // operations. Once for the binary at least: a suite that made the manager by itself has
    // not done the rest of it.
    static bool initialized = false;
    if (!initialized || GetParticleSystemManagerPtr() == nullptr)
        Object::CallInitializeClassCallbacks();
    initialized = true;
    ASSERT_NE(nullptr, GetParticleSystemManagerPtr());
}

void TearDownParticleTestWorld(std::vector<Orvex::GameObject*>& objects)
{
    for (Orvex::GameObject* object : objects)
        DestroyGameObjectHierarchy(*object);
    objects.clear();
    Object* time = OptionalManagerByIndex(kTimeManager);
    SetManagerByIndex(kTimeManager, nullptr);
    DestroySingleObject(time);
    EXPECT_TRUE(GetParticleSystemManagerPtr()->updateList.empty()) << "a destroyed system stays listed";
}

ParticleSystem& MakeTestParticleSystem(std::vector<Orvex::GameObject*>& objects, uint32_t seed)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents("particles", "ParticleSystem", nullptr);
    objects.push_back(&object);
    ParticleSystem* system = static_cast<ParticleSystem*>(object.GetComponentByClassID(ClassID(ParticleSystem)));
    system->GetMainSettings().randomSeed = seed;
    system->ResetSeeds();
    // Added from code it plays on awake; tests start from a stopped system.
    system->Stop();
    system->Clear();
    return *system;
}

void ParticleSystemFixture::RunFrames(ParticleSystem& system, int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        system.UpdateSynchronous(dt, 0, false, 0);
}
