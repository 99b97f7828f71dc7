#pragma once
// A 128-bit hash as stored: the node "Hash128" of 16 single bytes "bytes[0]" to "bytes[15]",
// never byte-swapped.
#include <cstdint>
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/Serialize/SerializeTraits.h"

template <>
struct SerializeTraits<Hash128>
{
    static const char* GetTypeString() { return "Hash128"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 16;
    template <class TransferFunction>
    static void Transfer(Hash128& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",
                                               "bytes[6]", "bytes[7]", "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(data.hashData.u8[i], kNames[i]);
    }
};
