#pragma once
// A point on a clip's timeline that calls a named method on the script components of the
// animated game object, and its stored form.
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"

class AnimationState;
namespace Orvex
{
class Component;
}

// What the Animator reports about the clip whose event fires.
struct AnimatorEventClipInfo
{
    int32_t clipInstanceID = 0;
    float weight = 0.0f;
};

struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    // Set around each script call of a firing only.
    AnimationState* stateSender = nullptr;
    // An AnimatorStateInfo and an AnimatorEventClipInfo when an Animator fires.
    const void* animatorStateInfo = nullptr;
    const void* animatorClipInfo = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

// Calls the event's method on every script component of the player's game object; false
// (nothing called) when the game object is not active in the hierarchy.
bool FireAnimationEvent(AnimationEvent& event, Orvex::Component& player, AnimationState* stateSender,
                        const void* animatorStateInfo, const void* animatorClipInfo);
