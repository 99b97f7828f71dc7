#pragma once
// A Hash128 field: its 16 bytes in order, named "bytes[0]" to "bytes[15]" ("UInt8").
#include <cstdint>
#include "Runtime/Core/Utilities/Hash128.h"

struct StoredHash128
{
    static const char* GetTypeString() { return "Hash128"; }

    Hash128 value;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {
            "bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",
            "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
            "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]",
        };
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(value.hashData.u8[i], kNames[i]);
    }
};
