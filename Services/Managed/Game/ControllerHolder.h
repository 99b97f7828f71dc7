#pragma once
// The game's service controllers are components of the game controller's object (the boot
// scene holds them); a run without one makes it there, or on an object of its own when there
// is no game controller.
#include "Game/Flow/GameController.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
template <class T> Ref<T> ControllerComponent(const char* ownObjectName)
{
    Ref<OrvexEngine::GameObject> holder = GameController::instance ? GameController::instance->get_gameObject()
                                                                   : Ref<OrvexEngine::GameObject>();
    if (!holder)
        holder = NewScriptObject<OrvexEngine::GameObject>(ScriptString(ownObjectName));
    Ref<T> controller = holder->GetComponent<T>();
    return controller ? controller : holder->AddComponent<T>();
}
} // namespace Game
