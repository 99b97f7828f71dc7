#include "Runtime/Geometry/VertexMask.h"
#include <climits>

VertexMask::VertexMask() : m_Words(kMemGeometry) {}

bool VertexMask::Reset(int width, int height)
{
    m_Width = 0;
    m_Height = 0;
    m_Words.clear();
    if (width <= 0 || height <= 0)
        return false;
    const uint64_t bits = uint64_t(width) * uint64_t(height);
    if (bits > uint64_t(INT32_MAX))
        return false;
    if (!m_Words.resize(size_t((bits + 31) / 32), 0u))
        return false;
    m_Width = width;
    m_Height = height;
    return true;
}

bool VertexMask::CopyFrom(const VertexMask& other)
{
    if (this == &other)
        return m_Width > 0;
    if (!Reset(other.m_Width, other.m_Height))
        return false;
    for (size_t i = 0; i < m_Words.size(); ++i)
        m_Words[i] = other.m_Words[i];
    return true;
}

bool VertexMask::Get(int x, int y) const
{
    if (!Inside(x, y))
        return false;
    const uint32_t bit = uint32_t(y) * uint32_t(m_Width) + uint32_t(x);
    return (m_Words[bit / 32] >> (bit % 32)) & 1u;
}

void VertexMask::Set(int x, int y)
{
    if (!Inside(x, y))
        return;
    const uint32_t bit = uint32_t(y) * uint32_t(m_Width) + uint32_t(x);
    m_Words[bit / 32] |= 1u << (bit % 32);
}

void VertexMask::Toggle(int x, int y)
{
    if (!Inside(x, y))
        return;
    const uint32_t bit = uint32_t(y) * uint32_t(m_Width) + uint32_t(x);
    m_Words[bit / 32] ^= 1u << (bit % 32);
}

void VertexMask::Clear(int x, int y)
{
    if (!Inside(x, y))
        return;
    const uint32_t bit = uint32_t(y) * uint32_t(m_Width) + uint32_t(x);
    m_Words[bit / 32] &= ~(1u << (bit % 32));
}

bool VertexMask::FindFirstSet(int& x, int& y) const
{
    for (size_t w = 0; w < m_Words.size(); ++w)
    {
        if (m_Words[w] == 0)
            continue;
        const uint32_t bit = uint32_t(w) * 32u + uint32_t(__builtin_ctz(m_Words[w]));
        x = int(bit % uint32_t(m_Width));
        y = int(bit / uint32_t(m_Width));
        return true;
    }
    return false;
}
