#pragma once
// The trigger of a balancing platform: level geometry entering it blocks the platform's
// move towards it (and the sibling's the other way); when the last obstacle leaves, the
// held move goes on.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Collider2D;
class Transform;
}

namespace Game
{
class BalancePlatforms;
class BalancingScript;

class BalancingCollider : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BalancingCollider)
public:
    void Start();
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);
    void OnTriggerExit2D(const Ref<OrvexEngine::Collider2D>& col);

    Ref<BalancingScript> myParent;
    Ref<BalancePlatforms> myParentsParent;
    Ref<OrvexEngine::Transform> colliderTransform;
    Ref<OrvexEngine::Transform> myParentTransform;

private:
    void SetBlocks(bool above, bool blocked);
};
} // namespace Game
