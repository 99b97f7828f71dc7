#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include <cstring>
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace
{
// The value type of a bool curve.
constexpr int kBoolValueType = 100001;
// A curve value this close to zero reads as off.
constexpr float kEnabledThreshold = 0.001f;

MonoBehaviour* BoundBehaviour(const BoundCurve& bound)
{
    return bound.target != nullptr && bound.target->IsDerivedFrom(ClassID(MonoBehaviour))
               ? static_cast<MonoBehaviour*>(bound.target)
               : nullptr;
}

class MonoBehaviourPropertyBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve& bound) const override
    {
        const MonoBehaviour* behaviour = BoundBehaviour(bound);
        return behaviour != nullptr && behaviour->GetEnabled() ? 1.0f : 0.0f;
    }
    void SetFloatValue(const BoundCurve& bound, float value) const override
    {
        if (MonoBehaviour* behaviour = BoundBehaviour(bound))
            behaviour->SetEnabled(value > kEnabledThreshold || value < -kEnabledThreshold);
    }
    void SetObjectValue(const BoundCurve&, InstanceID) const override {}
    InstanceID GetObjectValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* path, bool isObjectCurve, GenericBinding& binding) const override
    {
        if (isObjectCurve || path == nullptr || std::strcmp(path, "m_Enabled") != 0)
            return false;
        binding.attribute = 0;
        binding.customType = kBindingMonoBehaviourEnabled;
        binding.isObjectCurve = false;
        return true;
    }
    int GetValueType(const GenericBinding&, uint32_t& outAttribute) const override
    {
        outAttribute = 0;
        return kBoolValueType;
    }
};

const MonoBehaviourPropertyBinding gBinding;
IAnimation* gRegisteredWith = nullptr;
} // namespace

const IAnimationBinding& GetMonoBehaviourPropertyBinding()
{
    return gBinding;
}

void RegisterMonoBehaviourPropertyBinding()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr)
        return;
    // Stateless: one shared object, never freed while registered.
    animation->RegisterAnimationBinding(ClassID(MonoBehaviour), kBindingMonoBehaviourEnabled,
                                        const_cast<MonoBehaviourPropertyBinding*>(&gBinding));
    gRegisteredWith = animation;
}

void UnregisterMonoBehaviourPropertyBinding()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation != nullptr && animation == gRegisteredWith)
        animation->RegisterAnimationBinding(ClassID(MonoBehaviour), kBindingMonoBehaviourEnabled, nullptr);
    gRegisteredWith = nullptr;
}
