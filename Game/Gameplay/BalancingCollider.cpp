#include "Game/Gameplay/BalancingCollider.h"
#include "Game/Gameplay/BalancePlatforms.h"
#include "Game/Gameplay/BalancingScript.h"
#include "Game/Gameplay/InfluenceablePlatform.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
namespace
{
bool TaggedAnyOf(const Ref<OrvexEngine::GameObject>& object, std::initializer_list<const char*> tags)
{
    for (const char* tag : tags)
        if (object->CompareTag(tag))
            return true;
    return false;
}
} // namespace

void BalancingCollider::Start()
{
    myParentTransform = get_transform()->get_parent();
    myParent = myParentTransform ? myParentTransform->GetComponent<BalancingScript>() : nullptr;
    Ref<OrvexEngine::Transform> pair = myParentTransform ? myParentTransform->get_parent() : nullptr;
    myParentsParent = pair ? pair->GetComponent<BalancePlatforms>() : nullptr;
}

void BalancingCollider::SetBlocks(bool above, bool blocked)
{
    if (above)
        myParent->upIsBlocked = blocked;
    else
        myParent->downIsBlocked = blocked;
    if (Ref<BalancingScript> sibling = myParent->siblingPlatform)
    {
        if (above)
            sibling->downIsBlocked = blocked;
        else
            sibling->upIsBlocked = blocked;
    }
}

void BalancingCollider::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (!col || !myParent || !myParentsParent)
        return;
    Ref<OrvexEngine::GameObject> object = col->get_gameObject();
    // Kept while its view is read: a view of the returned temporary would dangle.
    const ScriptString colliderName = col->get_name();
    const std::string_view name = colliderName.View();
    if (name == "Player" || name == "Coin" || TaggedAnyOf(object, {"Ball", "Enemy", "Spike", "BalancePlatform"}))
        return;
    colliderTransform = col->get_transform();
    const bool above = colliderTransform->get_position().y > myParentTransform->get_position().y;
    if (object->CompareTag("Stone") && above)
        return;
    // A plank on its way round is not in the way for long.
    if (object->get_name().View() == "inflPlatformCollider")
    {
        Ref<OrvexEngine::Transform> plank = colliderTransform->get_parent();
        Ref<QRT::InfluenceablePlatform> influenceable = plank ? plank->GetComponent<QRT::InfluenceablePlatform>() : nullptr;
        if (influenceable && influenceable->isRotating)
            return;
    }
    SetBlocks(above, true);
    if (!myParent->IsAt(myParent->targetPosition))
        myParent->SetBlockingPosition(col);
    myParentsParent->AddBlockingObject(col);
}

void BalancingCollider::OnTriggerExit2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (!col || !myParent || !myParentsParent)
        return;
    Ref<OrvexEngine::GameObject> object = col->get_gameObject();
    if (col->get_name().View() == "Coin" ||
        TaggedAnyOf(object, {"PlayerHolder", "Ball", "Enemy", "Spike", "BalancePlatform"}))
        return;
    if (!myParentsParent->ContainsblockingObject(col))
        return;
    myParentsParent->RemoveBlockingObject(col);
    colliderTransform = col->get_transform();
    SetBlocks(colliderTransform->get_position().y > myParentTransform->get_position().y, false);
    if (myParentsParent->GetCountOfBlockingObjects() == 0 && !myParent->IsAt(myParent->destinatingPosition))
        myParent->SetTargetPositionToDesPos();
}
} // namespace Game

using Game::BalancingCollider;
ORVEX_SCRIPT_CLASS(BalancingCollider, kGameImageName, "", "BalancingCollider", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(OnTriggerExit2D);
    ORVEX_FIELD(myParent);
    ORVEX_FIELD(myParentsParent);
    ORVEX_FIELD(colliderTransform);
    ORVEX_FIELD(myParentTransform);
}
