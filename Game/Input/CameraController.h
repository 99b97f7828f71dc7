#pragma once
// The main camera's switchboard: its camera behaviours, one per camera type and held in the
// type's order, of which exactly one is enabled; the gamepad's zoom button reaches the
// in-level camera through it.
#include <cstdint>
#include "Game/Input/ICameraBehaviour.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"

class ScriptingClass;

namespace Game
{
// Values fixed: a type is the index of its behaviour on the camera object.
enum class CameraType : int32_t
{
    NORMAL = 0,
    GOAL = 1,
    REFEREE = 2,
    HEAVY = 3,
    INTRO = 4,
    OVERVIEW = 5,
};

class CameraController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CameraController)
public:
    void Awake();
    void Start();
    void Update();
    void OnDestroy();

    // Raises IndexOutOfRangeException for a type without a behaviour, leaving the
    // behaviours as they were.
    void SwitchCameraType(CameraType type);
    // The gamepad's zoom step of the in-level camera, when that camera is on.
    void RequestZoom();

    // The first behaviour of the camera that is a T; null when there is none.
    template <class T> Ref<T> GetCameraBehaviour() const { return FindCameraBehaviour<T>(cameraBehaviours); }
    // The same over the given behaviours; a miss goes to the game's warning log.
    template <class T> static Ref<T> FindCameraBehaviour(const ScriptArray<Ref<ICameraBehaviour>>& behaviours);

    static Ref<CameraController> instance;

    ScriptArray<Ref<ICameraBehaviour>> cameraBehaviours;

private:
    static void LogBehaviourNotFound(ScriptingClass* type);
};

template <class T> Ref<T> CameraController::FindCameraBehaviour(const ScriptArray<Ref<ICameraBehaviour>>& behaviours)
{
    for (int32_t i = 0; !behaviours.IsNull() && i < behaviours.Length(); ++i)
        if (T* found = dynamic_cast<T*>(behaviours.Get(i).Get()))
            return Ref<T>(found);
    LogBehaviourNotFound(T::StaticClass());
    return nullptr;
}
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::CameraType)
