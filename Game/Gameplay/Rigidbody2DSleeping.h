#pragma once
// Puts a body to rest while no camera sees it, and wakes it when one does again.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class Rigidbody2DSleeping : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Rigidbody2DSleeping)
public:
    void Start();
    void OnBecameInvisible();
    void OnBecameVisible();
};
} // namespace Game
