#pragma once
// The loading spinner shown while an outside service works (the offer wall): one instance
// for the run, following the camera tagged "SpinnerCam"; only SetSpinnerEnabled(false) hides
// it again.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Camera;
}

namespace Game
{
class SpinnerDisplayLoading : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SpinnerDisplayLoading)
public:
    // Registers itself when it wakes; a second one logs and is not used.
    void Awake() { Init(); }
    void Init();
    static void SetSpinnerEnabled(bool enabled);
    void LateUpdate();
    void InitTargetCam();
    void OnDestroy();

    static Ref<SpinnerDisplayLoading> instance;
    static bool spinnerDisplayCurrentlyActive;
    Ref<OrvexEngine::Camera> targetCam;
};
} // namespace Game
