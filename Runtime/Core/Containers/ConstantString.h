#pragma once
// The engine's immutable, shared name string, one pointer wide. A text that is one of the
// common strings points into the built-in common-string buffer and owns nothing; any other
// text lives in a reference-counted heap copy whose 32-bit header (just before the text)
// holds the count in its low 16 bits and the memory label of the block in its high 16.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Allocator/MemoryLabels.h"

template <class T> class dynamic_array;

class ConstantString
{
public:
    // The common empty string.
    ConstantString();
    // Shares the other's text.
    ConstantString(const ConstantString& other);
    ConstantString& operator=(const ConstantString& other);
    ~ConstantString();

    // The buffer's copy of a common string, else a new heap copy under the label.
    void assignText(const char* text, MemoryLabel label);
    // Share the other's text, taking a reference on a heap copy. A copy that already has
    // 65535 references is copied again instead, so the count never runs into the label.
    void assign(const ConstantString& other);
    void assignShared(const ConstantString& other);
    // Drops the reference; the last one frees the copy under its label. The text is then null.
    void release();

    const char* c_str() const { return m_Text; }
    bool empty() const { return m_Text == nullptr || m_Text[0] == '\0'; }
    bool operator==(const char* text) const;
    bool operator==(const ConstantString& other) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator!=(const ConstantString& other) const { return !(*this == other); }

private:
    const char* m_Text;
};

// The common-string buffer: 100 NUL-terminated strings, the last one empty. Type trees
// store these strings as buffer offsets, so content and order are part of stored data.
constexpr size_t kCommonStringBufferSize = 1043;
const char* GetCommonStringBuffer();
// Whether the pointer lies inside the buffer (also in the middle of one of its strings).
bool IsCommonStringPointer(const char* text);

// The lookup table of the common strings: buckets of (hash, string) by hash mod 19.
struct CommonStringTable
{
    enum
    {
        kBucketCount = 19
    };
    struct Entry
    {
        uint32_t hash;
        const char* text;
    };
    dynamic_array<Entry>* buckets;
};

// Null before its static initialiser ran and after its cleanup.
const CommonStringTable* GetCommonStringTable();
// Null text gives null; a pointer into the buffer gives itself; else the buffer's copy of
// an equal string, or null.
const char* FindCommonString(const CommonStringTable* table, const char* text);
// The hash the table is keyed by.
uint32_t CommonStringHash(const char* text);

// Strings of the buffer that type-tree code uses by name.
namespace CommonString
{
extern const char* const gLiteral_bool;
extern const char* const gLiteral_char;
extern const char* const gLiteral_ColorRGBA;
extern const char* const gLiteral_double;
extern const char* const gLiteral_first;
extern const char* const gLiteral_float;
extern const char* const gLiteral_int;
extern const char* const gLiteral_map;
extern const char* const gLiteral_pair;
extern const char* const gLiteral_PPtr_Material;
extern const char* const gLiteral_PPtr_Object;
extern const char* const gLiteral_PPtr_Sprite;
extern const char* const gLiteral_Quaternionf;
extern const char* const gLiteral_Rectf;
extern const char* const gLiteral_second;
extern const char* const gLiteral_set;
extern const char* const gLiteral_SInt16;
extern const char* const gLiteral_SInt32;
extern const char* const gLiteral_SInt64;
extern const char* const gLiteral_SInt8;
extern const char* const gLiteral_staticvector;
extern const char* const gLiteral_string;
extern const char* const gLiteral_UInt16;
extern const char* const gLiteral_UInt32;
extern const char* const gLiteral_UInt64;
extern const char* const gLiteral_UInt8;
extern const char* const gLiteral_unsigned_int;
extern const char* const gLiteral_vector;
extern const char* const gLiteral_Vector2f;
extern const char* const gLiteral_Vector3f;
extern const char* const gLiteral_Vector4f;
// The last byte of the buffer: the value of an empty ConstantString.
extern const char* const gEmpty;
} // namespace CommonString
