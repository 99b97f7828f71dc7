#pragma once
// The animator component seen from scripts: parameters by name, state queries, Play, the
// state and transition records, the base class of state scripts and the attribute that
// shares one of them between animators.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
// The value records' members are plain C++ calls: their class tables list the fields only.
struct AnimatorStateInfo
{
    int32_t m_Name = 0;
    int32_t m_Path = 0;
    int32_t m_FullPath = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f;
    int32_t m_Tag = 0;
    int32_t m_Loop = 0;

    int32_t get_fullPathHash() const { return m_FullPath; }
    // The hash with the path, not the short name.
    int32_t get_nameHash() const { return m_Path; }
    int32_t get_shortNameHash() const { return m_Name; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    int32_t get_tagHash() const { return m_Tag; }
    bool get_loop() const { return m_Loop != 0; }
    // True when the name's hash is the full-path, short-name or path hash.
    bool IsName(const ScriptString& name) const;
    bool IsTag(const ScriptString& tag) const;
};

struct AnimatorTransitionInfo
{
    int32_t m_FullPath = 0;
    int32_t m_UserName = 0;
    int32_t m_Name = 0;
    float m_NormalizedTime = 0.0f;
    bool m_AnyState = false;
    int32_t m_TransitionType = 0;

    int32_t get_fullPathHash() const { return m_FullPath; }
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    bool get_anyState() const { return m_AnyState; }
    // Bit indices 1 and 2 of the type: values 2 (from an entry) and 4 (to an exit).
    bool get_entry() const { return (m_TransitionType & 2) != 0; }
    bool get_exit() const { return (m_TransitionType & 4) != 0; }
    bool IsName(const ScriptString& name) const;
    bool IsUserName(const ScriptString& name) const;
};

struct AnimatorClipInfo
{
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0.0f;

    float get_weight() const { return m_Weight; }
};

class RuntimeAnimatorController : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(RuntimeAnimatorController)
};

class Animator : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Animator)
public:
    // The hash of a state, tag or parameter name; 0 for null and "".
    static int32_t StringToHash(const ScriptString& name);

    void SetFloat(const ScriptString& name, float value);
    bool GetBool(const ScriptString& name);
    void SetBool(const ScriptString& name, bool value);
    int32_t GetInteger(const ScriptString& name);
    void SetInteger(const ScriptString& name, int32_t value);
    void SetTrigger(const ScriptString& name);
    void ResetTrigger(const ScriptString& name);

    // All zero when the layer has no such record.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int32_t layerIndex);
    void set_speed(float value);

    // Layer -1 and normalized time negative infinity: enters the state on the layer that
    // has it, unless that layer already plays it.
    void Play(const ScriptString& stateName);
    void Play(const ScriptString& stateName, int32_t layer, float normalizedTime);
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);
    void set_runtimeAnimatorController(const Ref<RuntimeAnimatorController>& value);
    // Advances the animator at once by deltaTime seconds.
    void Update(float deltaTime);

private:
    void SetFloatString(const ScriptString& name, float value);
    void SetBoolString(const ScriptString& name, bool value);
    bool GetBoolString(const ScriptString& name);
    void SetIntegerString(const ScriptString& name, int32_t value);
    int32_t GetIntegerString(const ScriptString& name);
    void SetTriggerString(const ScriptString& name);
    void ResetTriggerString(const ScriptString& name);
};

// Game scripts attached to animator states derive from it and override the callbacks they
// want; the animator finds each by its name in the script's own method table.
class StateMachineBehaviour : public ScriptableObject
{
    ORVEX_SCRIPT_CLASS_BODY(StateMachineBehaviour)
public:
    virtual void OnStateEnter(const Ref<Animator>&, AnimatorStateInfo, int32_t) {}
    virtual void OnStateUpdate(const Ref<Animator>&, AnimatorStateInfo, int32_t) {}
    virtual void OnStateExit(const Ref<Animator>&, AnimatorStateInfo, int32_t) {}
    virtual void OnStateMove(const Ref<Animator>&, AnimatorStateInfo, int32_t) {}
    virtual void OnStateIK(const Ref<Animator>&, AnimatorStateInfo, int32_t) {}
    virtual void OnStateMachineEnter(const Ref<Animator>&, int32_t) {}
    virtual void OnStateMachineExit(const Ref<Animator>&, int32_t) {}

protected:
    StateMachineBehaviour() = default;
};

// Marks a state script class whose one instance every animator shares.
class SharedBetweenAnimatorsAttribute : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(SharedBetweenAnimatorsAttribute)
};

void DefineAnimatorClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::AnimatorStateInfo)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::AnimatorTransitionInfo)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::AnimatorClipInfo)
