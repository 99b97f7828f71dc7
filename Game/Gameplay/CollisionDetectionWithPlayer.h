#pragma once
// Whether a footballer is inside this trigger, and the last one that came in.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Collider2D;
class GameObject;
} // namespace OrvexEngine

namespace Game
{
class CollisionDetectionWithPlayer : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CollisionDetectionWithPlayer)
public:
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& _col);
    void OnTriggerExit2D(const Ref<OrvexEngine::Collider2D>& _col);

    bool isCollided = false;
    // Kept after the footballer left.
    Ref<OrvexEngine::GameObject> col;
};
} // namespace Game
