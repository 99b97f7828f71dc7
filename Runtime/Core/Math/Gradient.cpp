#include "Runtime/Core/Math/Gradient.h"

Gradient::Gradient()
{
    const ColorRGBA32 white(255, 255, 255, 255);
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
    {
        m_Keys[i] = i < 2 ? white : ColorRGBA32();
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_ColorTimes[1] = kGradientMaxTime;
    m_AlphaTimes[1] = kGradientMaxTime;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

Gradient::~Gradient()
{
}

void Gradient::ValidateColorKeys()
{
    // Stored data may claim more keys than the record holds.
    if (m_NumColorKeys > kGradientMaxNumKeys)
        m_NumColorKeys = kGradientMaxNumKeys;
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = kGradientMaxTime;
    }
}

void Gradient::ValidateAlphaKeys()
{
    if (m_NumAlphaKeys > kGradientMaxNumKeys)
        m_NumAlphaKeys = kGradientMaxNumKeys;
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = kGradientMaxTime;
    }
}

namespace
{
// Finds the segment of t (already clamped to the key range) and answers its 8-bit weight, 0 to 256.
uint32_t SegmentWeight(const uint16_t* times, int count, uint32_t t, int& left)
{
    int i = 0;
    while (i < count - 2 && t > times[i + 1])
        ++i;
    left = i;
    const uint32_t t0 = times[i];
    const uint32_t t1 = times[i + 1];
    // Keys out of order would give a time outside the segment; keep the weight in range.
    if (t <= t0)
        return 0;
    if (t >= t1)
        return 256;
    const uint32_t span = t1 - t0;
    const uint32_t w = ((t - t0) << 16) / span;
    return w >> 8;
}

uint32_t ClampTime(uint32_t t, uint32_t first, uint32_t last)
{
    if (t < first)
        return first;
    if (t > last)
        return last;
    return t;
}

// c0 + ((c1 - c0) * weight >> 8) for all four bytes, two channels per step.
uint32_t LerpPacked(uint32_t c0, uint32_t c1, uint32_t weight)
{
    const uint32_t rb0 = c0 & 0xFF00FF;
    const uint32_t rb1 = c1 & 0xFF00FF;
    const uint32_t ga0 = (c0 & 0xFF00FF00) >> 8;
    const uint32_t ga1 = (c1 & 0xFF00FF00) >> 8;
    const uint32_t rb = (((rb0 << 8) + (rb1 - rb0) * weight) >> 8) & 0xFF00FF;
    const uint32_t ga = ((ga0 << 8) + (ga1 - ga0) * weight) & 0xFF00FF00;
    return rb | ga;
}

uint8_t LerpByte(uint8_t a0, uint8_t a1, uint32_t weight)
{
    return uint8_t(((uint32_t(a0) << 8) + (uint32_t(a1) - uint32_t(a0)) * weight) >> 8);
}
} // namespace

void Gradient::InitializeOptimized(OptimizedGradient& out) const
{
    const int numColorKeys = m_NumColorKeys < kGradientMaxNumKeys ? m_NumColorKeys : kGradientMaxNumKeys;
    const int numAlphaKeys = m_NumAlphaKeys < kGradientMaxNumKeys ? m_NumAlphaKeys : kGradientMaxNumKeys;

    int count = 0;
    for (int i = 0; i < numColorKeys; ++i)
        out.times[count++] = m_ColorTimes[i];
    for (int i = 0; i < numAlphaKeys; ++i)
        out.times[count++] = m_AlphaTimes[i];

    for (int i = 0; i < count; ++i)
    {
        for (int j = i + 1; j < count;)
        {
            if (out.times[j] == out.times[i])
                out.times[j] = out.times[--count];
            else
                ++j;
        }
    }

    for (int i = 1; i < count;)
    {
        if (i > 0 && out.times[i - 1] > out.times[i])
        {
            const uint32_t swap = out.times[i - 1];
            out.times[i - 1] = out.times[i];
            out.times[i] = swap;
            --i;
        }
        else
            ++i;
    }

    for (int k = 0; k < count; ++k)
    {
        const uint32_t t = out.times[k];
        uint32_t color;
        if (numColorKeys < 2)
            color = 0xFFFFFFFF;
        else
        {
            const uint32_t ct = ClampTime(t, m_ColorTimes[0], m_ColorTimes[numColorKeys - 1]);
            int i;
            const uint32_t weight = SegmentWeight(m_ColorTimes, numColorKeys, ct, i);
            color = LerpPacked(m_Keys[i].GetUInt32(), m_Keys[i + 1].GetUInt32(), weight);
        }
        if (numAlphaKeys >= 2)
        {
            const uint32_t at = ClampTime(t, m_AlphaTimes[0], m_AlphaTimes[numAlphaKeys - 1]);
            int i;
            const uint32_t weight = SegmentWeight(m_AlphaTimes, numAlphaKeys, at, i);
            const uint8_t alpha = LerpByte(m_Keys[i].a, m_Keys[i + 1].a, weight);
            color = (color & 0x00FFFFFF) | uint32_t(alpha) << 24;
        }
        out.colors[k] = color;
    }

    out.count = uint32_t(count);
    for (int i = 1; i < count; ++i)
    {
        const uint32_t span = out.times[i] - out.times[i - 1];
        out.inverseSpans[i] = 0x1000000 / (span > 1 ? span : 1) + 1;
    }
}
