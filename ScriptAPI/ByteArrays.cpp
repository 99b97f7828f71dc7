#include "ScriptAPI/ByteArrays.h"
#include <cstring>

namespace OrvexEngine
{
ScriptArray<uint8_t> MakeByteArray(const void* data, size_t size)
{
    ScriptArray<uint8_t> bytes = ScriptArray<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes.GetObject()->ElementAddress(0), data, size);
    return bytes;
}

std::string_view ByteArrayView(const ScriptArray<uint8_t>& bytes)
{
    if (bytes.IsNull() || bytes.Length() == 0)
        return std::string_view();
    return std::string_view(static_cast<const char*>(bytes.GetObject()->ElementAddress(0)),
                            static_cast<size_t>(bytes.Length()));
}
} // namespace OrvexEngine
