#include "PhysicsTestScripts.h"
#include <algorithm>
#include <cmath>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/Rigidbody.h"
#include "ScriptAPI/GameObject.h"

namespace
{
void Record(const ScriptingObject* script, const char* message)
{
    Object* native = script != nullptr ? script->GetCachedPtr() : nullptr;
    std::string name = "?";
    if (native != nullptr && native->IsDerivedFrom(ClassID(Component)) &&
        static_cast<Orvex::Component*>(native)->GetGameObjectPtr() != nullptr)
        name = static_cast<Orvex::Component*>(native)->GetGameObject().GetName();
    scripttest::Log().push_back(name + "." + message);
}
} // namespace

namespace Game
{
void CollisionEnterOnly::OnCollisionEnter() { Record(this, "OnCollisionEnter"); }
void CollisionStayReceiver::OnCollisionEnter() { Record(this, "OnCollisionEnter"); }
void CollisionStayReceiver::OnCollisionStay() { Record(this, "OnCollisionStay"); }
void CollisionStayReceiver::OnCollisionExit() { Record(this, "OnCollisionExit"); }
void TriggerReceiver::OnTriggerEnter() { Record(this, "OnTriggerEnter"); }
void TriggerReceiver::OnTriggerExit() { Record(this, "OnTriggerExit"); }
void TriggerStayReceiver::OnTriggerEnter() { Record(this, "OnTriggerEnter"); }
void TriggerStayReceiver::OnTriggerStay() { Record(this, "OnTriggerStay"); }
void TriggerStayReceiver::OnTriggerExit() { Record(this, "OnTriggerExit"); }

void CollisionReader::OnCollisionEnter(const Ref<OrvexEngine::Collision>& collision)
{
    Seen seen;
    seen.receiver = std::string(get_gameObject()->get_name().View());
    if (collision)
    {
        if (collision->m_Collider)
            seen.otherObject = std::string(collision->m_Collider->get_gameObject()->get_name().View());
        seen.otherHasBody = bool(collision->m_Rigidbody);
        seen.relativeVelocity = collision->m_RelativeVelocity;
        for (int i = 0; i < collision->m_Contacts.Length(); ++i)
            seen.contacts.push_back(collision->m_Contacts[i]);
    }
    SeenCollisions().push_back(seen);
}

void DestructionFlagReader::OnTriggerEnter()
{
    Record(this, GetDisableImmediateDestruction() ? "OnTriggerEnter forbidden" : "OnTriggerEnter allowed");
}

void FixedStepPoseReader::FixedUpdate()
{
    ::Object* native = GetCachedPtr();
    if (native == nullptr || !native->IsDerivedFrom(ClassID(Component)))
        return;
    Orvex::GameObject* gameObject = static_cast<Orvex::Component*>(native)->GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetTransformPtr() == nullptr)
        return;
    const auto* body = static_cast<const Rigidbody*>(gameObject->GetComponentByExactClassID(ClassID(Rigidbody)));
    if (body == nullptr)
        return;
    const float gap = std::fabs(gameObject->GetTransformPtr()->GetPosition().y - body->GetPosition().y);
    LargestGap() = std::max(LargestGap(), gap);
}

float& FixedStepPoseReader::LargestGap()
{
    static float gap = 0.0f;
    return gap;
}

std::vector<CollisionReader::Seen>& CollisionReader::SeenCollisions()
{
    static std::vector<Seen> seen;
    return seen;
}
} // namespace Game

using namespace Game;

ORVEX_SCRIPT_CLASS(CollisionEnterOnly, "Game.dll", "Game", "CollisionEnterOnly", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnCollisionEnter);
}

ORVEX_SCRIPT_CLASS(CollisionStayReceiver, "Game.dll", "Game", "CollisionStayReceiver", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnCollisionEnter);
    ORVEX_METHOD(OnCollisionStay);
    ORVEX_METHOD(OnCollisionExit);
}

ORVEX_SCRIPT_CLASS(CollisionReader, "Game.dll", "Game", "CollisionReader", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnCollisionEnter);
}

ORVEX_SCRIPT_CLASS(TriggerReceiver, "Game.dll", "Game", "TriggerReceiver", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnTriggerEnter);
    ORVEX_METHOD(OnTriggerExit);
}

ORVEX_SCRIPT_CLASS(TriggerStayReceiver, "Game.dll", "Game", "TriggerStayReceiver", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnTriggerEnter);
    ORVEX_METHOD(OnTriggerStay);
    ORVEX_METHOD(OnTriggerExit);
}

ORVEX_SCRIPT_CLASS(DestructionFlagReader, "Game.dll", "Game", "DestructionFlagReader", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnTriggerEnter);
}

ORVEX_SCRIPT_CLASS(FixedStepPoseReader, "Game.dll", "Game", "FixedStepPoseReader", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(FixedUpdate);
}

void Game::DefinePhysicsTestScriptClasses()
{
    CollisionEnterOnly::StaticClass();
    CollisionStayReceiver::StaticClass();
    TriggerReceiver::StaticClass();
    TriggerStayReceiver::StaticClass();
    CollisionReader::StaticClass();
    DestructionFlagReader::StaticClass();
    FixedStepPoseReader::StaticClass();
}
