#pragma once
// The mask and value-array arithmetic of layer and leaf blending. Everything works in place
// on caller-owned arrays and allocates nothing; counts are taken from the arrays themselves
// so a shorter mask or source never reads past its end.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct ValueArray;
struct ValueArrayConstant;
struct ValueArrayMask;

void MaskFill(ValueArrayMask& mask, bool value);
void MaskCopy(ValueArrayMask& destination, const ValueArrayMask& source);
void MaskOr(ValueArrayMask& destination, const ValueArrayMask& source);
void MaskAnd(ValueArrayMask& destination, const ValueArrayMask& source);
void MaskInvert(ValueArrayMask& mask);
// MaskCopy then MaskInvert in one pass.
void MaskCopyInverted(ValueArrayMask& destination, const ValueArrayMask& source);

// The first min(count) values of each of the six arrays.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);
// Int, float, position, quaternion and scale values where the flag is set (Unmasked: not
// set). Bools have no flags and are left as they are.
void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);
void ValueArrayCopyUnmasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);
// Both in one pass: the masked source where the flag is set, the other where it is not.
void ValueArrayCopyMerged(const ValueArray& masked, const ValueArray& unmasked, ValueArray& destination,
                          const ValueArrayMask& mask);

// Target value i takes source value map[i] where that is not -1 and the types match.
void CopyValuesByTargetMap(const ValueArrayConstant& sourceSet, const ValueArray& source,
                           const ValueArrayConstant& targetSet, ValueArray& target, const int32_t* map);
// Source value i goes to target value map[i] where that is not -1 and the types match.
void CopyValuesByMap(const ValueArrayConstant& sourceSet, const ValueArray& source, const ValueArrayConstant& targetSet,
                     ValueArray& target, const int32_t* map);

// Weighted blend of n arrays where the mask is set; with defaults, a total weight under 1
// is made up by the defaults. Ints take the heaviest source's value.
void ValueArrayBlend(const ValueArray* defaults, ValueArray& out, const ValueArray* const* sources,
                     const float* weights, uint32_t n, const ValueArrayMask& mask);
// One layer's values into the output with the layer weight, over the output's current value
// or the default where nothing has written yet; clears stillDefault where it writes.
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layerValues, const ValueArrayMask& layerMask,
                          float weight, bool additive, ValueArray& out, ValueArrayMask& stillDefault);

// values -= reference where the mask is set (quaternions: conj(reference) * values).
void ValueArraySub(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// The loop-pose correction: values += w * (start - stop) where the mask is set.
void ValueArrayLoop(const ValueArray& start, const ValueArray& stop, ValueArray& values, float weight,
                    const ValueArrayMask& mask);
} // namespace animation
} // namespace strovan
