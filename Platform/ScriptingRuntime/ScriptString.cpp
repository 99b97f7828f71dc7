#include "Platform/ScriptingRuntime/ScriptString.h"
#include <cstring>
#include <new>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptStringEncoding.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"

namespace
{
constexpr uint32_t kReplacementCharacter = 0xFFFD;
} // namespace

ScriptingStringObject::ScriptingStringObject(size_t byteLength, int32_t utf16Length)
    : m_ByteLength(byteLength), m_Utf16Length(utf16Length)
{
}

ScriptingClass* ScriptingStringObject::StaticClass()
{
    return GetScriptingCoreClasses().string;
}

void* ScriptingStringObject::operator new(size_t size, size_t extra)
{
    return ::operator new(size + extra);
}

void ScriptingStringObject::operator delete(void* memory)
{
    ::operator delete(memory);
}

void ScriptingStringObject::operator delete(void* memory, size_t)
{
    ::operator delete(memory);
}

ScriptingStringObject* ScriptingStringObject::Make(const char* bytes, size_t byteCount, int32_t utf16Length)
{
    ScriptingStringObject* object = new (byteCount + 1) ScriptingStringObject(byteCount, utf16Length);
    char* storage = const_cast<char*>(object->GetBytes());
    if (byteCount > 0)
        std::memcpy(storage, bytes, byteCount);
    storage[byteCount] = '\0';
    MarkScriptHeapObject(object);
    return object;
}

ScriptingStringObject* ScriptingStringObject::Create(const char* bytes, size_t byteCount)
{
    if (bytes == nullptr)
        byteCount = 0;
    const unsigned char* input = reinterpret_cast<const unsigned char*>(bytes);
    int32_t units = 0;
    bool wellFormed = true;
    for (size_t position = 0; position < byteCount;)
    {
        size_t length;
        const int32_t codePoint = DecodeUtf8Sequence(input + position, byteCount - position, &length);
        if (codePoint < 0)
            wellFormed = false;
        units += codePoint < 0 ? 1 : Utf16UnitsOf(codePoint);
        position += length;
    }
    if (wellFormed)
        return Make(bytes, byteCount, units);

    std::string repaired;
    repaired.reserve(byteCount + 8);
    char encoded[4];
    for (size_t position = 0; position < byteCount;)
    {
        size_t length;
        const int32_t codePoint = DecodeUtf8Sequence(input + position, byteCount - position, &length);
        const size_t count = EncodeUtf8CodePoint(codePoint < 0 ? kReplacementCharacter : uint32_t(codePoint), encoded);
        repaired.append(encoded, count);
        position += length;
    }
    return Make(repaired.data(), repaired.size(), units);
}

ScriptingStringObject* ScriptingStringObject::CreateFromUtf16(const char16_t* units, size_t unitCount)
{
    if (units == nullptr)
        unitCount = 0;
    std::string bytes;
    bytes.reserve(unitCount * 3);
    char encoded[4];
    for (size_t i = 0; i < unitCount; ++i)
    {
        uint32_t codePoint = units[i];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < unitCount && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
        {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        }
        else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            codePoint = kReplacementCharacter;
        bytes.append(encoded, EncodeUtf8CodePoint(codePoint, encoded));
    }
    return Make(bytes.data(), bytes.size(), static_cast<int32_t>(unitCount));
}

ScriptString::ScriptString(const char* utf8)
{
    if (utf8 != nullptr)
        m_Object = ScriptingStringObject::Create(utf8, std::strlen(utf8));
}

ScriptString::ScriptString(const char* utf8, size_t byteCount)
{
    if (utf8 != nullptr)
        m_Object = ScriptingStringObject::Create(utf8, byteCount);
}

ScriptString::ScriptString(std::string_view utf8) : m_Object(ScriptingStringObject::Create(utf8.data(), utf8.size())) {}

ScriptString ScriptString::Empty()
{
    return ScriptString("", 0);
}

ScriptString ScriptString::FromUtf16(const char16_t* units, size_t unitCount)
{
    return ScriptString(ScriptingStringObject::CreateFromUtf16(units, unitCount));
}

namespace
{
// Walks the string's code points; stops when visit answers false.
template <class Visit> void ForEachCodePoint(const ScriptingStringObject& object, Visit visit)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(object.GetBytes());
    const size_t byteCount = object.GetByteLength();
    int32_t unit = 0;
    for (size_t position = 0; position < byteCount;)
    {
        size_t length;
        const int32_t codePoint = DecodeUtf8Sequence(bytes + position, byteCount - position, &length);
        if (!visit(codePoint, unit, position, length))
            return;
        unit += Utf16UnitsOf(codePoint);
        position += length;
    }
}
} // namespace

char16_t ScriptString::Utf16At(int32_t index) const
{
    if (index < 0 || index >= Utf16Length())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    char16_t result = 0;
    ForEachCodePoint(*m_Object, [&](int32_t codePoint, int32_t unit, size_t, size_t) {
        if (index >= unit + Utf16UnitsOf(codePoint))
            return true;
        if (codePoint < 0x10000)
            result = static_cast<char16_t>(codePoint);
        else if (index == unit)
            result = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        else
            result = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        return false;
    });
    return result;
}

size_t ScriptString::Utf16IndexToByteOffset(int32_t index) const
{
    if (index < 0 || index > Utf16Length())
        throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than or equal to the length of the string.");
    size_t result = ByteLength();
    if (IsNull())
        return 0;
    ForEachCodePoint(*m_Object, [&](int32_t codePoint, int32_t unit, size_t position, size_t) {
        if (index >= unit + Utf16UnitsOf(codePoint))
            return true;
        result = position;
        return false;
    });
    return result;
}

int32_t ScriptString::ByteOffsetToUtf16Index(size_t byteOffset) const
{
    if (IsNull())
        return 0;
    int32_t result = Utf16Length();
    ForEachCodePoint(*m_Object, [&](int32_t, int32_t unit, size_t position, size_t) {
        if (position < byteOffset)
            return true;
        result = unit;
        return false;
    });
    return result;
}

size_t ScriptString::CopyUtf16(char16_t* out, size_t capacity) const
{
    if (IsNull())
        return 0;
    size_t written = 0;
    auto put = [&](char16_t unit) {
        if (written < capacity)
            out[written] = unit;
        ++written;
    };
    ForEachCodePoint(*m_Object, [&](int32_t codePoint, int32_t, size_t, size_t) {
        if (codePoint < 0x10000)
            put(static_cast<char16_t>(codePoint));
        else
        {
            put(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        }
        return true;
    });
    return written;
}

ScriptString ScriptString::Utf16Substring(int32_t start, int32_t length) const
{
    const int32_t total = Utf16Length();
    if (start < 0 || length < 0 || start > total || length > total - start)
        throw ArgumentOutOfRangeException("Index and length must refer to a location within the string.");
    std::u16string units(static_cast<size_t>(total), u'\0');
    CopyUtf16(units.data(), units.size());
    return FromUtf16(units.data() + start, static_cast<size_t>(length));
}

bool operator==(const ScriptString& a, const ScriptString& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    return a.View() == b.View();
}

bool operator==(const ScriptString& a, const char* b)
{
    if (a.IsNull() || b == nullptr)
        return a.IsNull() && b == nullptr;
    return a.View() == std::string_view(b);
}

ScriptString operator+(const ScriptString& a, const ScriptString& b)
{
    std::string joined(a.View());
    joined.append(b.View());
    return ScriptString(std::string_view(joined));
}

int32_t ScriptString::GetHashCode() const
{
    uint32_t hash = 0;
    if (IsNull())
        return 0;
    ForEachCodePoint(*m_Object, [&](int32_t codePoint, int32_t, size_t, size_t) {
        if (codePoint < 0x10000)
            hash = hash * 31u + uint32_t(codePoint);
        else
        {
            hash = hash * 31u + uint32_t(0xD800 + ((codePoint - 0x10000) >> 10));
            hash = hash * 31u + uint32_t(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
        return true;
    });
    return static_cast<int32_t>(hash);
}
