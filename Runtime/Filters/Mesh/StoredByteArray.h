#pragma once
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SerializeTraits.h"

// A byte array stored with its count, the bytes and zero padding up to a multiple of 4.
class StoredByteArray : public dynamic_array<uint8_t>
{
public:
    StoredByteArray() : dynamic_array<uint8_t>(kMemDynamicArray) {}
    explicit StoredByteArray(MemoryLabel label) : dynamic_array<uint8_t>(label) {}
};

template <>
struct SerializeTraits<StoredByteArray>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 4;
    template <class TransferFunction>
    static void Transfer(StoredByteArray& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(static_cast<dynamic_array<uint8_t>&>(data));
        transfer.Align();
    }
};

