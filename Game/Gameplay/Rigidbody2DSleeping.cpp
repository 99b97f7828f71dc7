#include "Game/Gameplay/Rigidbody2DSleeping.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
void Rigidbody2DSleeping::Start()
{
    if (Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>())
        body->set_sleepMode(OrvexEngine::RigidbodySleepMode2D::StartAsleep);
}

void Rigidbody2DSleeping::OnBecameInvisible()
{
    if (Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>())
        body->Sleep();
}

void Rigidbody2DSleeping::OnBecameVisible()
{
    if (Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>())
        body->WakeUp();
}
} // namespace Game

using Game::Rigidbody2DSleeping;
ORVEX_SCRIPT_CLASS(Rigidbody2DSleeping, kGameImageName, "", "Rigidbody2DSleeping", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnBecameInvisible);
    ORVEX_METHOD(OnBecameVisible);
}
