#include "PhysicsFixture.h"
#include <cstring>
#include <mutex>
#include "PhysicsTestScripts.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

void RegisterMonoBehaviourHandlers();

namespace physicstest
{
namespace
{
std::mutex gEngineLogLock;
std::vector<std::string> gEngineLog;

void CaptureEngineLog(const char* message, const char*, int)
{
    std::lock_guard<std::mutex> hold(gEngineLogLock);
    gEngineLog.push_back(message != nullptr ? message : "");
}
} // namespace

std::vector<std::string> PhysicsTest::TakeEngineLog()
{
    std::lock_guard<std::mutex> hold(gEngineLogLock);
    std::vector<std::string> taken;
    taken.swap(gEngineLog);
    return taken;
}

void PhysicsTest::SetUp()
{
    TakeEngineLog();
    SetLogCallback(&CaptureEngineLog, true);
    Game::DefinePhysicsTestScriptClasses();
    m_BackendBefore = Physics3D::GetBackend();
    Physics3D::SetBackend(m_Backend);
    scripttest::ScriptHostTest::SetUp();
    PhysicsManager::InitializeClass();
    Object* produced = Object::Produce(ClassID(PhysicsManager), 0, kMemManager, ObjectCreationMode::Default);
    SetManagerByIndex(kPhysicsManager, produced);
    physics = static_cast<PhysicsManager*>(produced);
    physics->AfterLoad(AfterLoadMode::Default);
    // The script host makes Collision objects through the module's interface.
    m_HadModule = GetPhysicsInterface() != nullptr;
    StartPhysicsModule();
    m_HadMessageHandlers = GetMessageHandlers() != nullptr;
    DestroyMessageHandlers();
    CreateMessageHandlers();
    RegisterMonoBehaviourHandlers();
    Collider::InitializeClass();
    MeshCollider::InitializeClass();
    Rigidbody::InitializeClass();
    BuildMessageHandlerTable();
}

void PhysicsTest::TearDown()
{
    scripttest::ScriptHostTest::TearDown();
    if (!m_HadModule)
        StopPhysicsModule();
    SetManagerByIndex(kPhysicsManager, nullptr);
    DestroySingleObject(physics);
    physics = nullptr;
    PhysicsManager::CleanupClass();
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.PhysicsFixedUpdate = hooks.FirstFixedStep = hooks.PhysicsFrameUpdate = hooks.ClothUpdate =
        hooks.TimeStoppedUpdate = nullptr;
    DestroyMessageHandlers();
    if (m_HadMessageHandlers)
    {
        CreateMessageHandlers();
        RegisterMonoBehaviourHandlers();
        BuildMessageHandlerTable();
    }
    Physics3D::SetBackend(m_BackendBefore);
    Physics3D::SetFoundationFails(false);
    SetLogCallback(nullptr, false);
    TakeEngineLog();
}

BoxCollider& PhysicsTest::AddBoxCollider(Orvex::GameObject& gameObject)
{
    std::string error;
    Orvex::Component* component = AddComponentByName(gameObject, "BoxCollider", &error);
    EXPECT_NE(component, nullptr) << error;
    return *static_cast<BoxCollider*>(component);
}

SphereCollider& PhysicsTest::AddSphereCollider(Orvex::GameObject& gameObject)
{
    std::string error;
    Orvex::Component* component = AddComponentByName(gameObject, "SphereCollider", &error);
    EXPECT_NE(component, nullptr) << error;
    return *static_cast<SphereCollider*>(component);
}

Rigidbody& PhysicsTest::AddRigidbody(Orvex::GameObject& gameObject)
{
    std::string error;
    Orvex::Component* component = AddComponentByName(gameObject, "Rigidbody", &error);
    EXPECT_NE(component, nullptr) << error;
    return *static_cast<Rigidbody*>(component);
}

Orvex::GameObject& PhysicsTest::MakeBox(const char* name, const Vector3f& position, bool body, bool trigger)
{
    Orvex::GameObject& gameObject = MakeGameObject(name);
    gameObject.GetTransformPtr()->SetPosition(position);
    if (body)
        AddRigidbody(gameObject);
    BoxCollider& box = AddBoxCollider(gameObject);
    if (trigger)
        box.SetIsTrigger(true);
    return gameObject;
}

void PhysicsTest::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        RunFrame(0.02);
}

Physics3D::Physics& RecordingPhysicsTest::Kit()
{
    return *GetPhysicsSDK();
}

std::vector<Physics3D::RecordedCall> RecordingPhysicsTest::Calls(const char* name)
{
    std::vector<Physics3D::RecordedCall> calls;
    for (const Physics3D::RecordedCall& call : Kit().GetRecordedCalls())
        if (std::strcmp(call.name, name) == 0)
            calls.push_back(call);
    return calls;
}
} // namespace physicstest
