#include "Runtime/Core/Math/AnimationCurve.h"
#include <cmath>
#include <limits>
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();
// Shortest segment used for the polynomial, so keys at equal times do not divide by zero.
const float kMinSegmentLength = 0.0001f;
// How far before the first key a clamped cache reaches.
const float kClampCacheLead = 1000.0f;

// Per-component access to the three value types.
template <class T>
struct CurveValue;

template <>
struct CurveValue<float>
{
    static constexpr int kCount = 1;
    // Whether a step in one component steps all of them.
    static constexpr bool kStepsTogether = false;
    static float& At(float& v, int) { return v; }
    static float At(const float& v, int) { return v; }
    static float Zero() { return 0.0f; }
};

template <>
struct CurveValue<Vector3f>
{
    static constexpr int kCount = 3;
    static constexpr bool kStepsTogether = false;
    static float& At(Vector3f& v, int i) { return v[i]; }
    static float At(const Vector3f& v, int i) { return v[i]; }
    static Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
};

template <>
struct CurveValue<Quaternionf>
{
    static constexpr int kCount = 4;
    // A rotation that stepped in some components only would not be a rotation.
    static constexpr bool kStepsTogether = true;
    static float& At(Quaternionf& v, int i) { return v[i]; }
    static float At(const Quaternionf& v, int i) { return v[i]; }
    static Quaternionf Zero() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }
};

template <class T>
T EvaluateCache(const AnimationCurveCache<T>& cache, float t)
{
    typedef CurveValue<T> V;
    const float x = t - cache.time;
    T result = V::Zero();
    for (int k = 0; k < V::kCount; ++k)
    {
        const float a = V::At(cache.coeff[0], k), b = V::At(cache.coeff[1], k);
        const float c = V::At(cache.coeff[2], k), d = V::At(cache.coeff[3], k);
        V::At(result, k) = ((a * x + b) * x + c) * x + d;
    }
    return result;
}

template <class T>
void SetConstantCache(AnimationCurveCache<T>& cache, int index, float start, float end, const T& value)
{
    cache.index = index;
    cache.time = start;
    cache.timeEnd = end;
    cache.coeff[0] = CurveValue<T>::Zero();
    cache.coeff[1] = CurveValue<T>::Zero();
    cache.coeff[2] = CurveValue<T>::Zero();
    cache.coeff[3] = value;
}

// (t - first) taken modulo range, added to first. A curve whose keys share one time has
// nothing to repeat: every time maps onto that time.
float RepeatTime(float t, float first, float range)
{
    if (!(range > 0.0f))
        return first;
    const float x = t - first;
    return first + x - std::floor(x / range) * range;
}
} // namespace

template <class T>
void AnimationCurveCache<T>::Invalidate()
{
    index = 0;
    time = kInfinity;
    timeEnd = 0.0f;
    for (T& c : coeff)
        c = CurveValue<T>::Zero();
}

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl(MemoryLabel label)
    : m_Curve(label), m_PreInfinity(kWrapClamp), m_PostInfinity(kWrapClamp)
{
}

template <class T>
void AnimationCurveTpl<T>::InvalidateCache()
{
    m_Cache.Invalidate();
    m_ClampCache.Invalidate();
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return std::make_pair(kInfinity, -kInfinity);
    return std::make_pair(m_Curve.front().time, m_Curve.back().time);
}

template <class T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const
{
    const int n = int(m_Curve.size());
    const int i = cache.index;
    // -1, or an index that does not name a key, goes straight to the search.
    if (i >= 0 && i < n)
    {
        if (t > m_Curve[i].time)
        {
            for (int j = 0; j < 3; ++j)
            {
                const int next = i + j + 1;
                if (next < n && t < m_Curve[next].time)
                {
                    lhs = i + j;
                    rhs = next;
                    return;
                }
            }
        }
        else
        {
            for (int j = 0; j < 3; ++j)
            {
                const int k = i - j;
                if (k >= 0 && t >= m_Curve[k].time)
                {
                    lhs = k;
                    rhs = k + 1 < n ? k + 1 : n - 1;
                    return;
                }
            }
        }
    }

    // First key whose time is greater than t.
    int low = 0, count = n;
    while (count > 0)
    {
        const int half = count / 2;
        if (!(t < m_Curve[low + half].time))
        {
            low += half + 1;
            count -= half + 1;
        }
        else
            count = half;
    }
    // A time before the first key takes the first segment rather than a key before the array.
    lhs = low > 0 ? low - 1 : 0;
    rhs = lhs + 1 < n ? lhs + 1 : n - 1;
}

template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    typedef CurveValue<T> V;
    const KeyframeType& left = m_Curve[lhs];
    const KeyframeType& right = m_Curve[rhs];
    cache.index = lhs;
    cache.time = left.time + timeOffset;
    cache.timeEnd = right.time + timeOffset;

    const float dx = right.time - left.time;
    const float length = dx > kMinSegmentLength ? dx : kMinSegmentLength;
    const float length2 = length * length;
    const float length3 = length2 * length;

    bool anyStep = false;
    for (int k = 0; k < V::kCount; ++k)
        anyStep |= V::At(left.outSlope, k) == kInfinity || V::At(right.inSlope, k) == kInfinity;

    for (int k = 0; k < V::kCount; ++k)
    {
        const float leftValue = V::At(left.value, k);
        const float outSlope = V::At(left.outSlope, k);
        const bool step = V::kStepsTogether ? anyStep : outSlope == kInfinity || V::At(right.inSlope, k) == kInfinity;
        if (step)
        {
            V::At(cache.coeff[0], k) = 0.0f;
            V::At(cache.coeff[1], k) = 0.0f;
            V::At(cache.coeff[2], k) = 0.0f;
            V::At(cache.coeff[3], k) = leftValue;
            continue;
        }
        const float dy = V::At(right.value, k) - leftValue;
        const float m1 = length * outSlope;
        const float m2 = length * V::At(right.inSlope, k);
        V::At(cache.coeff[0], k) = (m1 + m2 - 2.0f * dy) / length3;
        V::At(cache.coeff[1], k) = (3.0f * dy - 2.0f * m1 - m2) / length2;
        V::At(cache.coeff[2], k) = outSlope;
        V::At(cache.coeff[3], k) = leftValue;
    }
}

template <>
float AnimationCurveTpl<float>::Evaluate(float t)
{
    const int n = int(m_Curve.size());
    if (n == 1)
        return m_Curve[0].value;
    if (m_Cache.time <= t && t < m_Cache.timeEnd)
        return EvaluateCache(m_Cache, t);
    if (n == 0)
        return 0.0f;

    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    int lhs, rhs;
    if (t >= last)
    {
        if (m_PostInfinity == kWrapRepeat)
        {
            float w = RepeatTime(t, first, last - first);
            w = w < first ? first : (w > last ? last : w);
            FindIndexForSampling(m_Cache, w, lhs, rhs);
            CalculateCacheData(m_Cache, lhs, rhs, t - w);
        }
        else if (m_PostInfinity == kWrapClamp)
            SetConstantCache(m_Cache, n - 1, last, kInfinity, m_Curve[n - 1].value);
        else
            return EvaluateWithoutCache(t);
    }
    else if (t < first)
    {
        if (m_PreInfinity == kWrapRepeat)
        {
            const float w = RepeatTime(t, first, last - first);
            FindIndexForSampling(m_Cache, w, lhs, rhs);
            CalculateCacheData(m_Cache, lhs, rhs, t - w);
        }
        else if (m_PreInfinity == kWrapClamp)
            SetConstantCache(m_Cache, 0, t - kClampCacheLead, first, m_Curve[0].value);
        else
            return EvaluateWithoutCache(t);
    }
    else
    {
        FindIndexForSampling(m_Cache, t, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(m_Cache, t);
}

template <>
float AnimationCurveTpl<float>::WrapTime(float t) const
{
    if (m_Curve.empty())
        return t;
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    int mode;
    if (t < first)
    {
        if (m_PreInfinity == kWrapClamp)
            return first;
        mode = m_PreInfinity;
    }
    else if (t > last)
    {
        if (m_PostInfinity == kWrapClamp)
            return last;
        mode = m_PostInfinity;
    }
    else
        return t;

    const float range = last - first;
    if (mode != kWrapPingPong)
        return RepeatTime(t, first, range);
    if (!(range > 0.0f))
        return first;
    const float x = t - first;
    const float m = x - std::floor(x / (2.0f * range)) * 2.0f * range;
    return first + range - std::fabs(m - range);
}

template <>
float AnimationCurveTpl<float>::EvaluateWithoutCache(float t) const
{
    const int n = int(m_Curve.size());
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return m_Curve[0].value;

    const float w = WrapTime(t);
    int lhs, rhs;
    FindIndexForSampling(m_Cache, w, lhs, rhs);
    const KeyframeType& left = m_Curve[lhs];
    const KeyframeType& right = m_Curve[rhs];
    if (left.outSlope == kInfinity || right.inSlope == kInfinity)
        return left.value;

    const float dx = right.time - left.time;
    float u = 0.0f, m1 = 0.0f, m2 = 0.0f;
    if (dx != 0.0f)
    {
        u = (w - left.time) / dx;
        m1 = left.outSlope * dx;
        m2 = right.inSlope * dx;
    }
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = 3.0f * u2 - 2.0f * u3;
    const float h11 = u3 - u2;
    return h00 * left.value + h10 * m1 + h01 * right.value + h11 * m2;
}

template <class T>
T AnimationCurveTpl<T>::EvaluateClamp(float t)
{
    const int n = int(m_Curve.size());
    if (n == 1)
        return m_Curve[0].value;
    if (n == 0)
        return CurveValue<T>::Zero();
    if (m_ClampCache.time <= t && t < m_ClampCache.timeEnd)
        return EvaluateCache(m_ClampCache, t);

    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    if (t > last)
        SetConstantCache(m_ClampCache, n - 1, last, kInfinity, m_Curve[n - 1].value);
    else if (t < first)
        SetConstantCache(m_ClampCache, 0, t - kClampCacheLead, first, m_Curve[0].value);
    else
    {
        int lhs, rhs;
        FindIndexForSampling(m_ClampCache, t, lhs, rhs);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(m_ClampCache, t);
}

template <class T>
int AnimationCurveTpl<T>::AddKey(const KeyframeType& key)
{
    InvalidateCache();
    // First key whose time is not below the new one.
    int low = 0, count = int(m_Curve.size());
    while (count > 0)
    {
        const int half = count / 2;
        if (m_Curve[low + half].time < key.time)
        {
            low += half + 1;
            count -= half + 1;
        }
        else
            count = half;
    }
    if (low < int(m_Curve.size()) && m_Curve[low].time == key.time)
        return -1;
    if (m_Curve.insert(m_Curve.begin() + low, key) == nullptr)
        return -1;
    return low;
}

template <class T>
void AnimationCurveTpl<T>::RemoveKeys(int first, int end)
{
    if (first < 0 || end > int(m_Curve.size()) || first > end)
    {
        ErrorString("AnimationCurve::RemoveKeys: key range out of bounds");
        return;
    }
    InvalidateCache();
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + end);
}

template <class T>
void AnimationCurveTpl<T>::ScaleTime(float factor)
{
    typedef CurveValue<T> V;
    InvalidateCache();
    for (KeyframeType& key : m_Curve)
    {
        key.time *= factor;
        for (int k = 0; k < V::kCount; ++k)
        {
            V::At(key.inSlope, k) /= factor;
            V::At(key.outSlope, k) /= factor;
        }
    }
}

template <class T>
void AnimationCurveTpl<T>::Assign(const KeyframeType* begin, const KeyframeType* end)
{
    InvalidateCache();
    m_Curve.clear();
    m_Curve.insert(m_Curve.begin(), begin, end);
}

template struct AnimationCurveCache<float>;
template struct AnimationCurveCache<Vector3f>;
template struct AnimationCurveCache<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
