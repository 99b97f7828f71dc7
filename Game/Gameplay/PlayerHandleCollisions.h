#pragma once
// The contacts of the footballer's body: a stone kills him, a platform carries him.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Collision2D;
}

namespace Game
{
class PlayerController;

class PlayerHandleCollisions : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerHandleCollisions)
public:
    void Awake();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collision);
    Ref<PlayerController> myPC;
};
} // namespace Game
