#include "ScriptAPI/Animator.h"
#include <limits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<int32_t(const ScriptString&)> gStringToHash("OrvexEngine.Animator::StringToHash(System.String)");
InternalCallBinding<void(Animator*, const ScriptString&, float)>
    gSetFloat("OrvexEngine.Animator::SetFloatString(System.String,System.Single)");
InternalCallBinding<void(Animator*, const ScriptString&, bool)>
    gSetBool("OrvexEngine.Animator::SetBoolString(System.String,System.Boolean)");
InternalCallBinding<bool(Animator*, const ScriptString&)> gGetBool("OrvexEngine.Animator::GetBoolString(System.String)");
InternalCallBinding<void(Animator*, const ScriptString&, int32_t)>
    gSetInteger("OrvexEngine.Animator::SetIntegerString(System.String,System.Int32)");
InternalCallBinding<int32_t(Animator*, const ScriptString&)>
    gGetInteger("OrvexEngine.Animator::GetIntegerString(System.String)");
InternalCallBinding<void(Animator*, const ScriptString&)>
    gSetTrigger("OrvexEngine.Animator::SetTriggerString(System.String)");
InternalCallBinding<void(Animator*, const ScriptString&)>
    gResetTrigger("OrvexEngine.Animator::ResetTriggerString(System.String)");
InternalCallBinding<AnimatorStateInfo(Animator*, int32_t)>
    gGetStateInfo("OrvexEngine.Animator::GetCurrentAnimatorStateInfo(System.Int32)");
InternalCallBinding<AnimatorTransitionInfo(Animator*, int32_t)>
    gGetTransitionInfo("OrvexEngine.Animator::GetAnimatorTransitionInfo(System.Int32)");
InternalCallBinding<void(Animator*, float)> gSetSpeed("OrvexEngine.Animator::set_speed(System.Single)");
InternalCallBinding<void(Animator*, int32_t, int32_t, float)>
    gPlay("OrvexEngine.Animator::Play(System.Int32,System.Int32,System.Single)");
InternalCallBinding<void(Animator*, RuntimeAnimatorController*)> gSetController(
    "OrvexEngine.Animator::set_runtimeAnimatorController(OrvexEngine.RuntimeAnimatorController)");
InternalCallBinding<void(Animator*, float)> gUpdate("OrvexEngine.Animator::Update(System.Single)");
} // namespace

bool AnimatorStateInfo::IsName(const ScriptString& name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_FullPath || hash == m_Name || hash == m_Path;
}

bool AnimatorStateInfo::IsTag(const ScriptString& tag) const
{
    return Animator::StringToHash(tag) == m_Tag;
}

bool AnimatorTransitionInfo::IsName(const ScriptString& name) const
{
    return Animator::StringToHash(name) == m_Name || Animator::StringToHash(name) == m_FullPath;
}

bool AnimatorTransitionInfo::IsUserName(const ScriptString& name) const
{
    return Animator::StringToHash(name) == m_UserName;
}

int32_t Animator::StringToHash(const ScriptString& name)
{
    return gStringToHash(name);
}

void Animator::SetFloat(const ScriptString& name, float value)
{
    gSetFloat(this, name, value);
}

bool Animator::GetBool(const ScriptString& name)
{
    return gGetBool(this, name);
}

void Animator::SetBool(const ScriptString& name, bool value)
{
    gSetBool(this, name, value);
}

int32_t Animator::GetInteger(const ScriptString& name)
{
    return gGetInteger(this, name);
}

void Animator::SetInteger(const ScriptString& name, int32_t value)
{
    gSetInteger(this, name, value);
}

void Animator::SetTrigger(const ScriptString& name)
{
    gSetTrigger(this, name);
}

void Animator::ResetTrigger(const ScriptString& name)
{
    gResetTrigger(this, name);
}

void Animator::SetFloatString(const ScriptString& name, float value)
{
    gSetFloat(this, name, value);
}

void Animator::SetBoolString(const ScriptString& name, bool value)
{
    gSetBool(this, name, value);
}

bool Animator::GetBoolString(const ScriptString& name)
{
    return gGetBool(this, name);
}

void Animator::SetIntegerString(const ScriptString& name, int32_t value)
{
    gSetInteger(this, name, value);
}

int32_t Animator::GetIntegerString(const ScriptString& name)
{
    return gGetInteger(this, name);
}

void Animator::SetTriggerString(const ScriptString& name)
{
    gSetTrigger(this, name);
}

void Animator::ResetTriggerString(const ScriptString& name)
{
    gResetTrigger(this, name);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex)
{
    return gGetStateInfo(this, layerIndex);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int32_t layerIndex)
{
    return gGetTransitionInfo(this, layerIndex);
}

void Animator::set_speed(float value)
{
    gSetSpeed(this, value);
}

void Animator::Play(const ScriptString& stateName)
{
    Play(StringToHash(stateName), -1, -std::numeric_limits<float>::infinity());
}

void Animator::Play(const ScriptString& stateName, int32_t layer, float normalizedTime)
{
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    gPlay(this, stateNameHash, layer, normalizedTime);
}

void Animator::set_runtimeAnimatorController(const Ref<RuntimeAnimatorController>& value)
{
    gSetController(this, value.Get());
}

void Animator::Update(float deltaTime)
{
    gUpdate(this, deltaTime);
}

ORVEX_SCRIPT_CLASS(RuntimeAnimatorController, "OrvexEngine.dll", "OrvexEngine", "RuntimeAnimatorController", Object,
                   kTypeAttributePublic)
{
}

ORVEX_SCRIPT_CLASS(Animator, "OrvexEngine.dll", "OrvexEngine", "Animator", Behaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(StringToHash);
    ORVEX_METHOD(SetFloat);
    ORVEX_METHOD(GetBool);
    ORVEX_METHOD(SetBool);
    ORVEX_METHOD(GetInteger);
    ORVEX_METHOD(SetInteger);
    ORVEX_METHOD(SetTrigger);
    ORVEX_METHOD(ResetTrigger);
    ORVEX_METHOD(GetCurrentAnimatorStateInfo);
    ORVEX_METHOD(GetAnimatorTransitionInfo);
    ORVEX_METHOD(set_speed);
    ORVEX_METHOD_OVERLOAD(Play, void (Animator::*)(const ScriptString&));
    ORVEX_METHOD_OVERLOAD(Play, void (Animator::*)(const ScriptString&, int32_t, float));
    ORVEX_METHOD_OVERLOAD(Play, void (Animator::*)(int32_t, int32_t, float));
    ORVEX_METHOD(set_runtimeAnimatorController);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetFloatString);
    ORVEX_METHOD(SetBoolString);
    ORVEX_METHOD(GetBoolString);
    ORVEX_METHOD(SetIntegerString);
    ORVEX_METHOD(GetIntegerString);
    ORVEX_METHOD(SetTriggerString);
    ORVEX_METHOD(ResetTriggerString);
}

ORVEX_SCRIPT_CLASS(StateMachineBehaviour, "OrvexEngine.dll", "OrvexEngine", "StateMachineBehaviour", ScriptableObject,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
}

ORVEX_SCRIPT_CLASS(SharedBetweenAnimatorsAttribute, "OrvexEngine.dll", "OrvexEngine", "SharedBetweenAnimatorsAttribute",
                   SystemAttribute, kTypeAttributePublic | kTypeAttributeSealed)
{
}

void DefineAnimatorClasses()
{
    ScriptStructClassOf<AnimatorStateInfo>();
    ScriptStructClassOf<AnimatorTransitionInfo>();
    ScriptStructClassOf<AnimatorClipInfo>();
    RuntimeAnimatorController::StaticClass();
    Animator::StaticClass();
    StateMachineBehaviour::StaticClass();
    SharedBetweenAnimatorsAttribute::StaticClass();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::AnimatorStateInfo, "OrvexEngine.dll", "OrvexEngine", "AnimatorStateInfo")
{
    ORVEX_FIELD(m_Name);
    ORVEX_FIELD(m_Path);
    ORVEX_FIELD(m_FullPath);
    ORVEX_FIELD(m_NormalizedTime);
    ORVEX_FIELD(m_Length);
    ORVEX_FIELD(m_Tag);
    ORVEX_FIELD(m_Loop);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::AnimatorTransitionInfo, "OrvexEngine.dll", "OrvexEngine", "AnimatorTransitionInfo")
{
    ORVEX_FIELD(m_FullPath);
    ORVEX_FIELD(m_UserName);
    ORVEX_FIELD(m_Name);
    ORVEX_FIELD(m_NormalizedTime);
    ORVEX_FIELD(m_AnyState);
    ORVEX_FIELD(m_TransitionType);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::AnimatorClipInfo, "OrvexEngine.dll", "OrvexEngine", "AnimatorClipInfo")
{
    ORVEX_FIELD(m_ClipInstanceID);
    ORVEX_FIELD(m_Weight);
}
