#pragma once
// The scripting API's string: UTF-8, immutable and nullable (a null string and an empty one
// differ). It is one reference to a string object of the runtime, so it has a known layout
// (one pointer) in serialized fields. Lengths and indexes in UTF-16 units are there for the
// places where the engine counts as the managed string type does.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptingObject.h"

// The runtime's string object (System.String): the UTF-8 bytes, NUL-terminated, with their
// byte and UTF-16 lengths.
class ScriptingStringObject : public ScriptingObject
{
public:
    static ScriptingClass* StaticClass();
    // Ill-formed UTF-8 becomes U+FFFD per bad sequence, as the managed decoder does.
    static ScriptingStringObject* Create(const char* bytes, size_t byteCount);
    static ScriptingStringObject* CreateFromUtf16(const char16_t* units, size_t unitCount);

    const char* GetBytes() const { return reinterpret_cast<const char*>(this + 1); }
    size_t GetByteLength() const { return m_ByteLength; }
    int32_t GetUtf16Length() const { return m_Utf16Length; }

    static void* operator new(size_t size, size_t extra);
    static void operator delete(void* memory);
    static void operator delete(void* memory, size_t extra);

protected:
    ScriptingClass* DeclaredClass() const override { return StaticClass(); }

private:
    ScriptingStringObject(size_t byteLength, int32_t utf16Length);
    // Takes well-formed UTF-8.
    static ScriptingStringObject* Make(const char* bytes, size_t byteCount, int32_t utf16Length);
    size_t m_ByteLength;
    int32_t m_Utf16Length;
};

class ScriptString
{
public:
    // Null.
    ScriptString() = default;
    ScriptString(std::nullptr_t) {}
    // A null pointer gives the null string.
    ScriptString(const char* utf8);
    ScriptString(const char* utf8, size_t byteCount);
    ScriptString(std::string_view utf8);
    explicit ScriptString(ScriptingStringObject* object) : m_Object(object) {}

    static ScriptString Empty();
    static ScriptString FromUtf16(const char16_t* units, size_t unitCount);

    bool IsNull() const { return m_Object.Get() == nullptr; }
    bool IsNullOrEmpty() const { return IsNull() || m_Object->GetByteLength() == 0; }
    // "" for null.
    const char* CStr() const { return IsNull() ? "" : m_Object->GetBytes(); }
    std::string_view View() const { return IsNull() ? std::string_view() : std::string_view(m_Object->GetBytes(), m_Object->GetByteLength()); }
    size_t ByteLength() const { return IsNull() ? 0 : m_Object->GetByteLength(); }
    ScriptingStringObject* GetObject() const { return m_Object.Get(); }

    // UTF-16 view: 0 for null. A character outside the Basic Multilingual Plane counts two.
    int32_t Utf16Length() const { return IsNull() ? 0 : m_Object->GetUtf16Length(); }
    // The unit at an index; raises IndexOutOfRangeException outside 0..length-1.
    char16_t Utf16At(int32_t index) const;
    // The byte offset where the unit at index starts (the byte length at the end); an index
    // inside a surrogate pair gives the pair's start. Raises ArgumentOutOfRangeException
    // outside 0..length.
    size_t Utf16IndexToByteOffset(int32_t index) const;
    int32_t ByteOffsetToUtf16Index(size_t byteOffset) const;
    // Raises ArgumentOutOfRangeException when the range leaves the string; a range that
    // cuts a surrogate pair keeps the half as U+FFFD.
    ScriptString Utf16Substring(int32_t start, int32_t length) const;
    // Writes at most capacity units; returns the string's full UTF-16 length.
    size_t CopyUtf16(char16_t* out, size_t capacity) const;
    // The runtime's one string hash: h = h * 31 + unit over the UTF-16 units, from 0.
    int32_t GetHashCode() const;

    // Null equals only null; otherwise byte-wise.
    friend bool operator==(const ScriptString& a, const ScriptString& b);
    friend bool operator==(const ScriptString& a, const char* b);
    // Null counts as empty, as string concatenation does.
    friend ScriptString operator+(const ScriptString& a, const ScriptString& b);

private:
    Ref<ScriptingStringObject> m_Object;
};
