#include "Game/Gameplay/Collectable.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void Collectable::Start()
{
    if (!collectFX)
        return;
    collectFXInstance = OrvexEngine::Object::Instantiate(collectFX);
    collectFXInstance->get_transform()->set_position(get_transform()->get_position());
    collectFXInstance->get_transform()->set_parent(get_transform());
    collectFXInstance->SetActive(false);
}

void Collectable::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (!col || !col->CompareTag(ScriptString("Ball")))
        return;
    if (myType == CollectableType::COIN && LevelPlayLink::current != nullptr)
        LevelPlayLink::current->AddCoin();
    if (collectFXInstance)
    {
        collectFXInstance->SetActive(true);
        collectFXInstance->get_transform()->set_parent(nullptr);
    }
    if (!collectSounds.IsNull() && collectSounds.Length() > 0 && EffectsLink::current != nullptr)
        EffectsLink::current->PlaySound(collectSounds.Get(OrvexEngine::Random::Range(0, collectSounds.Length())), 1.0f,
                                        true, 0, false);
    OrvexEngine::Object::Destroy(get_gameObject());
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::CollectableType, kGameImageName, "", "CollectableType")

using Game::Collectable;
ORVEX_SCRIPT_CLASS(Collectable, kGameImageName, "", "Collectable", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_FIELD(myType);
    ORVEX_FIELD(collectFX);
    ORVEX_FIELD(collectFXInstance);
    ORVEX_FIELD(collectSounds);
}
