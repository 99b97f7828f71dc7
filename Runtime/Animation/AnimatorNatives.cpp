#include "Runtime/Animation/AnimatorNatives.h"
#include <algorithm>
#include <cstring>
#include <limits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Animator.h"

namespace
{
::Animator& Self(const ScriptingObject* self)
{
    return NativeAs<::Animator>(self);
}

uint32_t HashOf(const ScriptString& name)
{
    return uint32_t(StringToHash(name.CStr()));
}

// Parameter calls report nothing to scripts.
void ReportParameterError(int code, const ScriptString& name)
{
    if (code != ::Animator::kParameterOK)
        (void)FormatAnimatorParameterError(code, name.CStr());
}

int32_t AnimatorStringToHash(const ScriptString& name)
{
    return StringToHash(name.CStr());
}

void AnimatorSetFloatString(ScriptingObject* self, const ScriptString& name, float value)
{
    ReportParameterError(Self(self).SetFloatID(HashOf(name), value), name);
}

void AnimatorSetBoolString(ScriptingObject* self, const ScriptString& name, bool value)
{
    ReportParameterError(Self(self).SetBoolID(HashOf(name), value), name);
}

bool AnimatorGetBoolString(ScriptingObject* self, const ScriptString& name)
{
    bool value = false;
    const int code = Self(self).GetBoolID(HashOf(name), value);
    ReportParameterError(code, name);
    return code == ::Animator::kParameterOK && value;
}

void AnimatorSetIntegerString(ScriptingObject* self, const ScriptString& name, int32_t value)
{
    ReportParameterError(Self(self).SetIntegerID(HashOf(name), value), name);
}

int32_t AnimatorGetIntegerString(ScriptingObject* self, const ScriptString& name)
{
    int32_t value = 0;
    const int code = Self(self).GetIntegerID(HashOf(name), value);
    ReportParameterError(code, name);
    return code == ::Animator::kParameterOK ? value : 0;
}

void AnimatorSetTriggerString(ScriptingObject* self, const ScriptString& name)
{
    ReportParameterError(Self(self).SetTriggerID(HashOf(name)), name);
}

void AnimatorResetTriggerString(ScriptingObject* self, const ScriptString& name)
{
    ReportParameterError(Self(self).ResetTriggerID(HashOf(name)), name);
}

// The script records are laid out as the native ones, field for field.
template <class Script, class Native> Script ToScript(const Native& native)
{
    static_assert(sizeof(Script) == sizeof(Native), "the records share one layout");
    Script out;
    std::memcpy(static_cast<void*>(&out), &native, sizeof(Native));
    return out;
}

OrvexEngine::AnimatorStateInfo AnimatorGetCurrentStateInfo(ScriptingObject* self, int32_t layer)
{
    ::AnimatorStateInfo info;
    Self(self).GetAnimatorStateInfo(layer, ::Animator::kCurrentState, info);
    return ToScript<OrvexEngine::AnimatorStateInfo>(info);
}

OrvexEngine::AnimatorTransitionInfo AnimatorGetTransitionInfo(ScriptingObject* self, int32_t layer)
{
    ::AnimatorTransitionInfo info;
    Self(self).GetAnimatorTransitionInfo(layer, info);
    return ToScript<OrvexEngine::AnimatorTransitionInfo>(info);
}

void AnimatorSetSpeed(ScriptingObject* self, float value)
{
    Self(self).SetSpeed(value);
}

void AnimatorPlay(ScriptingObject* self, int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    Self(self).GotoState(layer, uint32_t(stateNameHash), normalizedTime, 0.0f, 0.0f);
}

void AnimatorSetController(ScriptingObject* self, ScriptingObject* controller)
{
    ::Animator& animator = Self(self);
    animator.SetRuntimeAnimatorController(static_cast<::RuntimeAnimatorController*>(
        OptionalNativeOfClass(controller, ClassID(RuntimeAnimatorController))));
}

void AnimatorUpdate(ScriptingObject* self, float deltaTime)
{
    ::Animator* animator = &Self(self);
    UpdateAnimators(&animator, 1, deltaTime, true, true, 0.0f);
}

} // namespace

std::string FormatAnimatorParameterError(int code, const char* name)
{
    const std::string quoted = std::string("'") + (name != nullptr ? name : "") + "'";
    switch (code)
    {
    case ::Animator::kParameterMismatchType:
        return "Parameter type " + quoted + " does not match.";
    case ::Animator::kParameterDoesNotExist:
        return "Parameter " + quoted + " does not exist.";
    case ::Animator::kParameterIsControlledByCurve:
        return "Parameter " + quoted + " is controlled by a curve.";
    default:
        return std::string();
    }
}

void RegisterAnimatorNatives()
{
    RegisterInternalCall("OrvexEngine.Animator::StringToHash", &AnimatorStringToHash);
    RegisterInternalCall("OrvexEngine.Animator::SetFloatString", &AnimatorSetFloatString);
    RegisterInternalCall("OrvexEngine.Animator::SetBoolString", &AnimatorSetBoolString);
    RegisterInternalCall("OrvexEngine.Animator::GetBoolString", &AnimatorGetBoolString);
    RegisterInternalCall("OrvexEngine.Animator::SetIntegerString", &AnimatorSetIntegerString);
    RegisterInternalCall("OrvexEngine.Animator::GetIntegerString", &AnimatorGetIntegerString);
    RegisterInternalCall("OrvexEngine.Animator::SetTriggerString", &AnimatorSetTriggerString);
    RegisterInternalCall("OrvexEngine.Animator::ResetTriggerString", &AnimatorResetTriggerString);
    RegisterInternalCall("OrvexEngine.Animator::GetCurrentAnimatorStateInfo", &AnimatorGetCurrentStateInfo);
    RegisterInternalCall("OrvexEngine.Animator::GetAnimatorTransitionInfo", &AnimatorGetTransitionInfo);
    RegisterInternalCall("OrvexEngine.Animator::set_speed", &AnimatorSetSpeed);
    RegisterInternalCall("OrvexEngine.Animator::Play", &AnimatorPlay);
    RegisterInternalCall("OrvexEngine.Animator::set_runtimeAnimatorController", &AnimatorSetController);
    RegisterInternalCall("OrvexEngine.Animator::Update", &AnimatorUpdate);
}
