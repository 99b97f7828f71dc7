#pragma once
// A bit grid of pixel corners, row-major in 32-bit words (bit index y * width + x). Reads outside
// the grid give 0; writes outside it do nothing.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class VertexMask
{
public:
    VertexMask();
    // All bits clear; false (an empty grid) when the size cannot be held.
    bool Reset(int width, int height);
    // This grid becomes a copy of other; false (an empty grid) when it cannot be held.
    bool CopyFrom(const VertexMask& other);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    bool Get(int x, int y) const;
    void Set(int x, int y);
    void Toggle(int x, int y);
    void Clear(int x, int y);
    // The first set bit in bit order; false when none is set.
    bool FindFirstSet(int& x, int& y) const;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    int m_Width = 0;
    int m_Height = 0;
    dynamic_array<uint32_t> m_Words;
};
