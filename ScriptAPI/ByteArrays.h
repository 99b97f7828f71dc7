#pragma once
// Byte arrays of the API (byte[]) from and to plain bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptArray.h"

namespace OrvexEngine
{
// A new array holding a copy of the bytes.
ScriptArray<uint8_t> MakeByteArray(const void* data, size_t size);
inline ScriptArray<uint8_t> MakeByteArray(std::string_view bytes)
{
    return MakeByteArray(bytes.data(), bytes.size());
}
// The array's bytes in place; empty for a null array.
std::string_view ByteArrayView(const ScriptArray<uint8_t>& bytes);
} // namespace OrvexEngine
