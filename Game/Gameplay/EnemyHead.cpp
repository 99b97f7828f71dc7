#include "Game/Gameplay/EnemyHead.h"
#include "Game/Gameplay/EnemyAttachment.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
void EnemyHead::Awake()
{
    if (Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>())
        body->set_isKinematic(false);
    CreateParticleSystem();
    get_gameObject()->SetActive(false);
}

void EnemyHead::CreateParticleSystem()
{
    if (!destroyedParticleSystem)
        return;
    createdPartSystem = OrvexEngine::CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
        destroyedParticleSystem, get_transform()->get_position(), OrvexEngine::Quaternion::get_identity()));
    if (createdPartSystem)
        createdPartSystem->SetActive(false);
}

void EnemyHead::Update()
{
    timer += RealFrameSeconds();
    if (timer > destroyTime - kBurstLead && createdPartSystem)
    {
        if (!particlesCreated)
        {
            particlesCreated = true;
            createdPartSystem->SetActive(true);
        }
        createdPartSystem->get_transform()->set_position(get_transform()->get_position());
    }
    if (timer > destroyTime)
    {
        Ref<OrvexEngine::GameObject> root = get_transform()->get_root()->get_gameObject();
        OrvexEngine::Object::Destroy(get_gameObject());
        if (root.Get() != get_gameObject().Get())
            OrvexEngine::Object::Destroy(root);
    }
}
} // namespace Game

using Game::EnemyHead;
ORVEX_SCRIPT_CLASS(EnemyHead, kGameImageName, "", "EnemyHead", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(destroyTime);
    ORVEX_FIELD(destroyedParticleSystem);
    ORVEX_FIELD(timer);
    ORVEX_FIELD(particlesCreated);
}
