#pragma once
// Keyframe curves: cubic Hermite segments between keys (time, value, in slope, out slope),
// for float, three-component vector and quaternion values. Each curve caches the polynomial
// of the segment it evaluated last, so slowly advancing times cost one polynomial each.
#include <type_traits>
#include <utility>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

// A slope of +infinity marks a step: its segment holds the left key's value.
template <class T>
struct KeyframeTpl
{
    float time = 0.0f;
    T value{};
    T inSlope{};
    T outSlope{};

    KeyframeTpl() = default;
    KeyframeTpl(float inTime, const T& inValue) : time(inTime), value(inValue), inSlope(), outSlope() {}
    KeyframeTpl(float inTime, const T& inValue, const T& in, const T& out)
        : time(inTime), value(inValue), inSlope(in), outSlope(out)
    {
    }

    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

typedef KeyframeTpl<float> Keyframe;
static_assert(sizeof(KeyframeTpl<float>) == 16, "float key: time, value, two slopes");
static_assert(sizeof(KeyframeTpl<Vector3f>) == 40, "vector key");
static_assert(sizeof(KeyframeTpl<Quaternionf>) == 52, "quaternion key");

// One segment's polynomial ((a x + b) x + c) x + d with x = t - time, valid for
// time <= t < timeEnd. A start time of +infinity marks the cache empty.
template <class T>
struct AnimationCurveCache
{
    int index;     // left key of the segment
    float time;    // start, shifted by the wrap offset
    float timeEnd; // end, shifted likewise
    T coeff[4];    // a, b, c, d

    AnimationCurveCache() { Invalidate(); }
    void Invalidate();
};

// Wrap modes outside the key range.
enum WrapMode
{
    kWrapPingPong = 0,
    kWrapRepeat = 1,
    kWrapClamp = 2,
};

template <class T>
class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> KeyframeType;
    typedef AnimationCurveCache<T> Cache;

    AnimationCurveTpl() : AnimationCurveTpl(kMemAnimation) {}
    explicit AnimationCurveTpl(MemoryLabel label);

    // (first key's time, last key's time); (+inf, -inf) when there are no keys.
    std::pair<float, float> GetRange() const;

    // Float curves only (defined for AnimationCurveTpl<float>).
    // Value at t with the wrap modes applied outside the key range; 0 without keys.
    T Evaluate(float t);
    // Same value as Evaluate, leaving the caches alone.
    T EvaluateWithoutCache(float t) const;
    // Maps t into the key range by the wrap mode of the side it lies on.
    float WrapTime(float t) const;

    // Value at t with times outside the key range held at the end keys; zero without keys.
    T EvaluateClamp(float t);

    // Segment (left key, right key) containing t; probes near the cache's index first.
    void FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const;
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;

    // Index of the inserted key, or -1 when a key already has exactly that time.
    int AddKey(const KeyframeType& key);
    // Removes keys [first, end).
    void RemoveKeys(int first, int end);
    // Multiplies key times by factor and divides their slopes by it.
    void ScaleTime(float factor);
    // Replaces all keys; they are expected in ascending time order.
    void Assign(const KeyframeType* begin, const KeyframeType* end);

    int GetKeyCount() const { return int(m_Curve.size()); }
    const KeyframeType& GetKey(int index) const { return m_Curve[index]; }

    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int mode) { m_PreInfinity = mode; }
    void SetPostInfinity(int mode) { m_PostInfinity = mode; }

    const Cache& GetEvaluationCache() const { return m_Cache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

    // Stored form: the keys, then the two infinity modes (version 2). The caches are never
    // stored; every read leaves them invalid.
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void InvalidateCache();

    Cache m_Cache;
    Cache m_ClampCache;
    dynamic_array<KeyframeType> m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

template <> float AnimationCurveTpl<float>::Evaluate(float t);
template <> float AnimationCurveTpl<float>::EvaluateWithoutCache(float t) const;
template <> float AnimationCurveTpl<float>::WrapTime(float t) const;

extern template struct AnimationCurveCache<float>;
extern template struct AnimationCurveCache<Vector3f>;
extern template struct AnimationCurveCache<Quaternionf>;
extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;

// The serializer's meta flags, spelled out here because the core sits below it.
namespace animationcurvestored
{
constexpr unsigned kHideInEditor = 0x1;
constexpr unsigned kVectorNode = 0x200000;
} // namespace animationcurvestored

template <class T>
template <class TransferFunction>
void KeyframeTpl<T>::Transfer(TransferFunction& transfer)
{
    const unsigned valueFlags = std::is_same_v<T, float> ? 0u : animationcurvestored::kVectorNode;
    transfer.Transfer(time, "time");
    transfer.Transfer(value, "value", valueFlags);
    transfer.Transfer(inSlope, "inSlope", valueFlags);
    transfer.Transfer(outSlope, "outSlope", valueFlags);
}

template <class T>
template <class TransferFunction>
void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_Curve, "m_Curve", animationcurvestored::kHideInEditor);
    transfer.Transfer(m_PreInfinity, "m_PreInfinity", animationcurvestored::kHideInEditor);
    transfer.Transfer(m_PostInfinity, "m_PostInfinity", animationcurvestored::kHideInEditor);
    if (transfer.IsReading())
        InvalidateCache();
}
