#pragma once
// One merged view of every binding the clips of a controller animate: each distinct binding
// once with a fixed index within its kind, the map from each clip's curves to those indices,
// the values of transform bindings that never change in any clip, and the per-layer masks,
// as the clip set the evaluation runtime samples through.
#include <cstdint>
#include <vector>
#include "Runtime/Animation/GenericBindingCache.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class AnimationClip;
namespace strovan
{
namespace memory
{
class Allocator;
}
namespace animation
{
struct ControllerClipSet;
struct ControllerConstant;
struct ValueArrayConstant;
} // namespace animation
} // namespace strovan

enum BindingSetKind : uint32_t
{
    kBindingSetFloat = 1,
    kBindingSetReference = 3,
    kBindingSetPosition = 6,
    kBindingSetRotation = 7,
    kBindingSetScale = 8,
    kBindingSetNotEvaluated = 10,
};

// Transform channels by attribute.
enum TransformChannel : uint32_t
{
    kChannelPosition = 1,
    kChannelRotation = 2,
    kChannelScale = 3,
};

struct TransformBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
};

struct ControllerBindingSet
{
    std::vector<CurveBindingKey> floatBindings;
    std::vector<CurveBindingKey> referenceBindings;
    // Varying transform bindings come first.
    uint32_t varyingTransformCount = 0;
    std::vector<TransformBinding> transformBindings;
    // 3 or 4 values per constant transform binding, in their order.
    std::vector<float> constantValues;
    // In the allocator the set was built with: the described values and the clip set.
    strovan::animation::ValueArrayConstant* values = nullptr;
    strovan::animation::ControllerClipSet* clipSet = nullptr;

    uint32_t ConstantValueOffset(uint32_t transformIndex) const;
};

// Null (with an error) when the allocator refuses; clips that do not resolve, or have no
// muscle clip, bind nothing.
ControllerBindingSet* BuildControllerBindingSet(const strovan::animation::ControllerConstant& controller,
                                                const dynamic_array<PPtr<AnimationClip>>& clips,
                                                strovan::memory::Allocator& allocator);
// The number of curves of a binding of the clip: 4 for a rotation, 3 for a position or
// scale, otherwise 1.
uint32_t BindingCurveCount(int32_t classID, uint32_t attribute);
