#pragma once
// A layer bit set as stored: the node "BitField" (version 2) with one "unsigned int"
// "m_Bits". The first format had 16 layers, its bit 5 standing for every layer from there
// up, so such a mask is read with its upper 16 bits set.
#include <cstdint>
#include "Runtime/Serialize/SerializeTraits.h"

struct BitField
{
    uint32_t m_Bits = 0;
    BitField() = default;
    explicit BitField(uint32_t bits) : m_Bits(bits) {}
};

constexpr uint32_t kBitFieldBitsMetaFlags = 0x400001;

template <>
struct SerializeTraits<BitField>
{
    static const char* GetTypeString() { return "BitField"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 4;
    template <class TransferFunction>
    static void Transfer(BitField& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.m_Bits, "m_Bits", kBitFieldBitsMetaFlags);
        if (transfer.IsOldVersion(1) && (data.m_Bits & (1u << 5)) != 0)
            data.m_Bits |= 0xFFFF0000u;
    }
};
