#pragma once
// The scripting object runtime: what game code and the scripting API are written against,
// and what the engine's scripting bridge works over by name.
//
// A script class derives from ScriptingObject (or another script class), opens its body
// with ORVEX_SCRIPT_CLASS_BODY and registers once, beside its definition, with one line per
// member:
//
//     // Ball.h
//     namespace Game
//     {
//     class Ball : public MonoBehaviour
//     {
//         ORVEX_SCRIPT_CLASS_BODY(Ball)
//     public:
//         float speed = 4.0f;                          // a serialized field
//         void Update();                               // a method
//         void Kick(float force, const Ref<Player>& by);
//     };
//     }
//
//     // Ball.cpp, with ScriptRegistration.h
//     ORVEX_SCRIPT_CLASS(Game::Ball, kGameImageName, "", "Ball", MonoBehaviour, kTypeAttributePublic)
//     {
//         ORVEX_METHOD(Update);                        // name, parameter and return types,
//         ORVEX_METHOD(Kick);                          //   static or not, order: from the C++
//         ORVEX_FIELD(speed);                          // name, type, flags, offset, order
//         ORVEX_ATTRIBUTE(DisallowMultipleComponent);
//     }
//
// The class is made on its first StaticClass() call; a library's registration calls
// StaticClass() of each of its classes so they can be found by name and the heap walk sees
// their static fields. Value types register with ORVEX_SCRIPT_STRUCT (fields with
// ORVEX_FIELD), enums with ORVEX_SCRIPT_ENUM, both declared in their header with
// ORVEX_DECLARE_SCRIPT_STRUCT / _ENUM.
//
// An internal call is registered by the engine under its full name and bound once by the
// API wrapper under its binding name:
//
//     RegisterInternalCall("OrvexEngine.Time::get_deltaTime", &Time_Get_Custom_PropDeltaTime);
//     InternalCallBinding<float()> gDeltaTime("OrvexEngine.Time::get_deltaTime()");
//     float Time::get_deltaTime() { return gDeltaTime(); }
//
// Properties are methods named after the accessor (get_position, set_position); events are
// ScriptDelegate members; generic API calls are templates over the runtime class of their
// type argument (ScriptClassOf<T>()). Game classes live in the C++ namespace Game and
// register under their managed names in kGameImageName.
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

// Makes the core library's classes, exceptions and enumerators findable by name. Calling
// it again changes nothing.
void RegisterScriptingRuntimeClasses();
