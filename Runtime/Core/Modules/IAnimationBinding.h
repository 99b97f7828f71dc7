#pragma once
// A custom animation binding: how curves reach a property that is not a plain field of a
// component. The animation module keeps one binding per (class, custom binding type) and calls
// it with the bound record it made from generateBinding's attribute.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class Object;

// What a curve's identity resolved to: the binding's attribute word and the custom type.
struct GenericBinding
{
    uint32_t attribute = 0;
    uint8_t customType = 0;
    bool isObjectCurve = false;
};

// What the animation system hands back to a binding when it samples.
struct BoundCurve
{
    uint32_t attribute = 0;
    Object* target = nullptr;
};

struct AnimationBindingQuery
{
    uint32_t words[3] = {0, 0, 0};
};

class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() {}
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    virtual void SetObjectValue(const BoundCurve& bound, InstanceID value) const = 0;
    virtual InstanceID GetObjectValue(const BoundCurve& bound) const = 0;
    // False when the path names nothing this binding animates.
    virtual bool GenerateBinding(const char* attributePath, bool isObjectCurve, GenericBinding& binding) const = 0;
    // The class ID (or curve type) of the bound value; outAttribute the attribute the sampler uses.
    virtual int GetValueType(const GenericBinding& binding, uint32_t& outAttribute) const = 0;
    virtual AnimationBindingQuery QueryFirst(const GenericBinding&) const { return AnimationBindingQuery(); }
    virtual AnimationBindingQuery QuerySecond(const GenericBinding&) const { return AnimationBindingQuery(); }
};
