#include "ScriptHostFixture.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "TestScripts.h"

namespace scripttest
{
namespace
{
double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

template <class T> T& ProduceManager(int classID, int index)
{
    Object* produced = Object::Produce(classID, 0, kMemManager, ObjectCreationMode::Default);
    SetManagerByIndex(index, produced);
    return *static_cast<T*>(produced);
}

void DestroyManager(int index)
{
    Object* manager = OptionalManagerByIndex(index);
    SetManagerByIndex(index, nullptr);
    DestroySingleObject(manager);
}
} // namespace

void ScriptHostTest::SetUp()
{
    // Once per process, as the program entry does; the main thread is attached from then on.
    ScriptingRuntimeStartup(0, nullptr);
    Object::InitializeAllClasses();
    Orvex::CreateBehaviourManagers();
    Game::DefineTestScriptClasses();
    gNow = 10.0;
    SetTimeManagerRealtimeClock(&ScriptedNow);
    time = &ProduceManager<TimeManager>(ClassID(TimeManager), kTimeManager);
    time->AfterLoad(AfterLoadMode::Default);
    time->ResetClocks(TimeManager::kResetPlaying);
    ProduceManager<DelayedCallManager>(ClassID(DelayedCallManager), kDelayedCallManager);
    manager = &ProduceManager<MonoManager>(ClassID(MonoManager), kMonoManager);
    manager->GetAssemblyNames() = {"OrvexEngine.dll", "Game.dll"};
    manager->AfterLoad(AfterLoadMode::LoadedFromFile);
    // Two frames, so that the next one advances by the clock.
    PlayerLoop(true, false, nullptr);
    gNow += 0.02;
    PlayerLoop(true, false, nullptr);
    Log().clear();
}

void ScriptHostTest::TearDown()
{
    for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
    {
        Object* object = Object::IDToPointer(*it);
        if (object == nullptr)
            continue;
        if (object->GetClassID() == ClassID(GameObject))
            DestroyGameObjectHierarchy(*static_cast<Orvex::GameObject*>(object));
        else
            DestroySingleObject(object);
    }
    m_Created.clear();
    DestroyManager(kMonoManager);
    DestroyManager(kDelayedCallManager);
    DestroyManager(kTimeManager);
    SetTimeManagerRealtimeClock(nullptr);
    Log().clear();
}

Orvex::GameObject& ScriptHostTest::MakeGameObject(const std::string& name, bool active)
{
    Orvex::GameObject& gameObject = CreateGameObjectWithHideFlags(name.c_str(), active, 0, "Transform", nullptr);
    m_Created.push_back(gameObject.GetInstanceID());
    return gameObject;
}

MonoScript& ScriptHostTest::MakeScript(ManagedClass klass, int executionOrder)
{
    MonoScript* script = CreateMonoScriptForClass(klass);
    script->SetExecutionOrder(executionOrder);
    m_Created.push_back(script->GetInstanceID());
    return *script;
}

MonoBehaviour& ScriptHostTest::AddScript(Orvex::GameObject& gameObject, ManagedClass klass, int executionOrder)
{
    MonoScript& script = MakeScript(klass, executionOrder);
    std::string error;
    auto* component = static_cast<MonoBehaviour*>(AddComponentByName(gameObject, "MonoBehaviour", &error));
    EXPECT_NE(component, nullptr) << error;
    component->SetScript(script.GetInstanceID());
    return *component;
}

MonoBehaviour& ScriptHostTest::LoadScript(Orvex::GameObject& gameObject, ManagedClass klass, bool enabled,
                                          int executionOrder)
{
    MonoScript& script = MakeScript(klass, executionOrder);
    Object* produced = Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default);
    auto* component = static_cast<MonoBehaviour*>(produced);
    component->SetEnabled(enabled);
    component->SetScriptReferenceForLoad(script.GetInstanceID());
    gameObject.AddComponentWithoutNotification(*component);
    component->AfterLoad(AfterLoadMode::LoadedFromFile);
    return *component;
}

void ScriptHostTest::DestroyLoadedObjects(const std::vector<InstanceID>& loaded)
{
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
    {
        Object* object = Object::IDToPointer(*it);
        if (object == nullptr)
            continue;
        object->SetIsPersistent(false);
        if (object->GetClassID() == ClassID(GameObject))
            DestroyGameObjectHierarchy(*static_cast<Orvex::GameObject*>(object));
    }
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (Object* object = Object::IDToPointer(*it))
            DestroySingleObject(object);
}

void ScriptHostTest::RunFrame(double seconds)
{
    gNow += seconds;
    PlayerLoop(true, false, nullptr);
}

std::vector<std::string> ScriptHostTest::TakeLog()
{
    std::vector<std::string> log;
    log.swap(Log());
    return log;
}

double ScriptHostTest::GameTime() const
{
    return time->GetCurTime();
}
} // namespace scripttest
