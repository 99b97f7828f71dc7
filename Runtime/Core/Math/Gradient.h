#pragma once
// Colour over time: up to eight colour keys and eight alpha keys with 16-bit times
// (0 = start, 65535 = end), and the merged form the particle system evaluates.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"

constexpr int kGradientMaxNumKeys = 8;
constexpr int kOptimizedGradientMaxNumKeys = 16;
constexpr uint16_t kGradientMaxTime = 65535;

// Merged colour and alpha keys with precomputed reciprocal spans.
struct OptimizedGradient
{
    uint32_t colors[kOptimizedGradientMaxNumKeys];       // packed ColorRGBA32, r in the lowest byte
    uint32_t times[kOptimizedGradientMaxNumKeys];        // ascending, 0 to 65535
    uint32_t inverseSpans[kOptimizedGradientMaxNumKeys]; // entry i >= 1: 0x1000000 / span + 1
    uint32_t count;
};

class Gradient
{
public:
    Gradient();
    ~Gradient();

    void InitializeOptimized(OptimizedGradient& out) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Key i holds the r, g, b of colour key i and the a of alpha key i. The array is
    // word-aligned because each key is stored as one 32-bit word.
    alignas(4) ColorRGBA32 m_Keys[kGradientMaxNumKeys];
    uint16_t m_ColorTimes[kGradientMaxNumKeys];
    uint16_t m_AlphaTimes[kGradientMaxNumKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

private:
    void ValidateColorKeys();
    void ValidateAlphaKeys();
};

// Same bytes as the stored record: keys, times, the two counts and two bytes of padding.
static_assert(sizeof(Gradient) == 68, "Gradient record must stay 68 bytes");
static_assert(alignof(Gradient) == 4, "Gradient keys are 32-bit words");

template <class TransferFunction>
void Gradient::Transfer(TransferFunction& transfer)
{
    static const char* const kKeyNames[kGradientMaxNumKeys] = {"key0", "key1", "key2", "key3",
                                                                "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[kGradientMaxNumKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                                      "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[kGradientMaxNumKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                                      "atime4", "atime5", "atime6", "atime7"};
    // Meta flag 1 on every field, as stored.
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i], 1);
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i], 1);
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i], 1);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", 1);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", 1);
    transfer.Align();

    if (transfer.IsReading())
    {
        ValidateColorKeys();
        ValidateAlphaKeys();
    }
}
