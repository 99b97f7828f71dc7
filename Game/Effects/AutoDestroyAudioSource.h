#pragma once
// On a source object that ends by itself: after its clip's length it leaves the sound
// helper's registry and destroys its object.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class AutoDestroyAudioSource : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AutoDestroyAudioSource)
public:
    void Start();
    void DelayedDestroy();

private:
    bool mDone = false;
};
} // namespace Game
