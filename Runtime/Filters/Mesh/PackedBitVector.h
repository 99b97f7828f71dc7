#pragma once
// Quantised values as one little-endian bit stream of a fixed number of bits per value:
// floats (scaled into a range), unsigned integers and unit quaternions (32 bits each).
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Filters/Mesh/StoredByteArray.h"

struct Quaternionf;

class PackedBitVector
{
public:
    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    StoredByteArray m_Data;
    uint8_t m_BitSize = 0;

    void Clear();
    // Whether the data holds the bits of every item (stored vectors may lie about it).
    bool HasDataForItems() const;

    // Float kind. Elements lie `stride` bytes apart, each with valuesPerElement floats.
    static void PackFloats(PackedBitVector& vector, const float* source, int valuesPerElement, size_t stride,
                           uint32_t elementCount, int bitSize, bool extendByRange);
    // elementCount -1: every item. Values past the stored items are not written.
    static void UnpackFloats(const PackedBitVector& vector, float* output, int valuesPerElement, size_t stride,
                             uint32_t firstValue, int32_t elementCount);
    // Integer kind.
    static void PackInts(PackedBitVector& vector, const uint32_t* values, uint32_t count);
    static void PackInts(PackedBitVector& vector, const uint16_t* values, uint32_t count);
    static void UnpackInts(const PackedBitVector& vector, uint32_t* output);
    static void UnpackInts(const PackedBitVector& vector, uint16_t* output);
    // Quaternion kind, (x, y, z, w) each.
    static void PackQuaternions(PackedBitVector& vector, const Quaternionf* quaternions, uint32_t count);
    static void UnpackQuaternions(const PackedBitVector& vector, Quaternionf* output);

    // The value at a bit index of a given width (at most 32 bits); 0 past the data.
    uint32_t ReadBits(uint64_t bitIndex, int bitCount) const;
    void WriteBits(uint64_t bitIndex, int bitCount, uint32_t value);
};

// The two stored kinds share the type name "PackedBitVector".
class PackedFloatVector : public PackedBitVector
{
public:
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

class PackedIntVector : public PackedBitVector
{
public:
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};
