#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include <atomic>
#include <cstring>

namespace
{
// One string per line, each with its terminator; the literal's own terminator is the final
// empty string.
// clang-format off
constexpr char kCommonStringBuffer[] =
    "AABB" "\0"
    "AnimationClip" "\0"
    "AnimationCurve" "\0"
    "AnimationState" "\0"
    "Array" "\0"
    "Base" "\0"
    "BitField" "\0"
    "bitset" "\0"
    "bool" "\0"
    "char" "\0"
    "ColorRGBA" "\0"
    "Component" "\0"
    "data" "\0"
    "deque" "\0"
    "double" "\0"
    "dynamic_array" "\0"
    "FastPropertyName" "\0"
    "first" "\0"
    "float" "\0"
    "Font" "\0"
    "GameObject" "\0"
    "Generic Mono" "\0"
    "GradientNEW" "\0"
    "GUID" "\0"
    "GUIStyle" "\0"
    "int" "\0"
    "list" "\0"
    "long long" "\0"
    "map" "\0"
    "Matrix4x4f" "\0"
    "MdFour" "\0"
    "MonoBehaviour" "\0"
    "MonoScript" "\0"
    "m_ByteSize" "\0"
    "m_Curve" "\0"
    "m_EditorClassIdentifier" "\0"
    "m_EditorHideFlags" "\0"
    "m_Enabled" "\0"
    "m_ExtensionPtr" "\0"
    "m_GameObject" "\0"
    "m_Index" "\0"
    "m_IsArray" "\0"
    "m_IsStatic" "\0"
    "m_MetaFlag" "\0"
    "m_Name" "\0"
    "m_ObjectHideFlags" "\0"
    "m_PrefabInternal" "\0"
    "m_PrefabParentObject" "\0"
    "m_Script" "\0"
    "m_StaticEditorFlags" "\0"
    "m_Type" "\0"
    "m_Version" "\0"
    "Object" "\0"
    "pair" "\0"
    "PPtr<Component>" "\0"
    "PPtr<GameObject>" "\0"
    "PPtr<Material>" "\0"
    "PPtr<MonoBehaviour>" "\0"
    "PPtr<MonoScript>" "\0"
    "PPtr<Object>" "\0"
    "PPtr<Prefab>" "\0"
    "PPtr<Sprite>" "\0"
    "PPtr<TextAsset>" "\0"
    "PPtr<Texture>" "\0"
    "PPtr<Texture2D>" "\0"
    "PPtr<Transform>" "\0"
    "Prefab" "\0"
    "Quaternionf" "\0"
    "Rectf" "\0"
    "RectInt" "\0"
    "RectOffset" "\0"
    "second" "\0"
    "set" "\0"
    "short" "\0"
    "size" "\0"
    "SInt16" "\0"
    "SInt32" "\0"
    "SInt64" "\0"
    "SInt8" "\0"
    "staticvector" "\0"
    "string" "\0"
    "TextAsset" "\0"
    "TextMesh" "\0"
    "Texture" "\0"
    "Texture2D" "\0"
    "Transform" "\0"
    "TypelessData" "\0"
    "UInt16" "\0"
    "UInt32" "\0"
    "UInt64" "\0"
    "UInt8" "\0"
    "unsigned int" "\0"
    "unsigned long long" "\0"
    "unsigned short" "\0"
    "vector" "\0"
    "Vector2f" "\0"
    "Vector3f" "\0"
    "Vector4f" "\0"
    "m_ScriptingClassIdentifier" "\0";
// clang-format on

static_assert(sizeof(kCommonStringBuffer) == kCommonStringBufferSize,
              "the common-string buffer is 1043 bytes");

constexpr bool SameText(const char* a, const char* b)
{
    for (; *a != '\0' && *a == *b; ++a, ++b)
    {
    }
    return *a == *b;
}

// The offset of a whole string of the buffer; a name that is not there stops compilation.
constexpr size_t CommonStringOffset(const char* text)
{
    for (size_t offset = 0; offset < kCommonStringBufferSize;)
    {
        if (SameText(kCommonStringBuffer + offset, text))
            return offset;
        while (kCommonStringBuffer[offset] != '\0')
            ++offset;
        ++offset;
    }
    throw "not a common string";
}

constexpr const char* kEmptyText = kCommonStringBuffer + kCommonStringBufferSize - 1;

constexpr uint32_t kCountMask = 0xFFFFu;
constexpr int kLabelShift = 16;
constexpr size_t kHeaderSize = sizeof(uint32_t);

CommonStringTable* gCommonStringTable = nullptr;

uint32_t& HeaderOf(const char* text)
{
    return *reinterpret_cast<uint32_t*>(const_cast<char*>(text) - kHeaderSize);
}

// Null when the block cannot be allocated (the memory manager reports it).
const char* CopyToHeap(const char* text, MemoryLabel label)
{
    const size_t length = std::strlen(text);
    char* block =
        static_cast<char*>(AllocateWithLabel(length + kHeaderSize + 1, label, 16, __FILE__, __LINE__));
    if (block == nullptr)
        return nullptr;
    const uint32_t header = 1u | (static_cast<uint32_t>(label) << kLabelShift);
    std::memcpy(block, &header, sizeof(header));
    std::memcpy(block + kHeaderSize, text, length + 1);
    return block + kHeaderSize;
}

// One more reference on the text. A copy whose count is full is copied again under the
// same label: the count must never wrap, or the copy would be freed while still in use.
const char* AcquireText(const char* text)
{
    if (text == nullptr || IsCommonStringPointer(text))
        return text;
    std::atomic_ref<uint32_t> header(HeaderOf(text));
    uint32_t value = header.load(std::memory_order_relaxed);
    while ((value & kCountMask) != kCountMask)
    {
        if (header.compare_exchange_weak(value, value + 1, std::memory_order_acq_rel,
                                         std::memory_order_relaxed))
            return text;
    }
    return CopyToHeap(text, static_cast<MemoryLabel>(value >> kLabelShift));
}

void CreateCommonStringTable()
{
    CommonStringTable* table = ORVEX_NEW(CommonStringTable, kMemString)();
    if (table == nullptr)
        return;
    void* buckets =
        AllocateWithLabel(sizeof(dynamic_array<CommonStringTable::Entry>) * CommonStringTable::kBucketCount,
                          kMemString, 16, __FILE__, __LINE__);
    if (buckets == nullptr)
    {
        ORVEX_DELETE(table, kMemString);
        return;
    }
    table->buckets = static_cast<dynamic_array<CommonStringTable::Entry>*>(buckets);
    for (int i = 0; i < CommonStringTable::kBucketCount; ++i)
        new (&table->buckets[i]) dynamic_array<CommonStringTable::Entry>(kMemString);

    // Counted first, so that each bucket's storage holds exactly its entries.
    size_t counts[CommonStringTable::kBucketCount] = {};
    const char* const end = kCommonStringBuffer + kCommonStringBufferSize;
    for (const char* text = kCommonStringBuffer; text < end; text += std::strlen(text) + 1)
        ++counts[CommonStringHash(text) % CommonStringTable::kBucketCount];
    for (int i = 0; i < CommonStringTable::kBucketCount; ++i)
        table->buckets[i].reserve(counts[i]);
    for (const char* text = kCommonStringBuffer; text < end; text += std::strlen(text) + 1)
    {
        const uint32_t hash = CommonStringHash(text);
        table->buckets[hash % CommonStringTable::kBucketCount].push_back(
            CommonStringTable::Entry{hash, text});
    }
    gCommonStringTable = table;
}

void DestroyCommonStringTable(void*)
{
    CommonStringTable* table = gCommonStringTable;
    gCommonStringTable = nullptr;
    if (table == nullptr)
        return;
    for (int i = 0; i < CommonStringTable::kBucketCount; ++i)
        table->buckets[i].~dynamic_array<CommonStringTable::Entry>();
    FreeWithLabel(table->buckets, kMemString);
    ORVEX_DELETE(table, kMemString);
}

struct CommonStringTableSetup
{
    CommonStringTableSetup()
    {
        CreateCommonStringTable();
        RegisterStaticInitCleanup(nullptr, &DestroyCommonStringTable, 0, nullptr);
    }
} gCommonStringTableSetup;
} // namespace

namespace CommonString
{
#define ORVEX_NAMED_COMMON_STRING(name, text)                                                                \
    const char* const gLiteral_##name = kCommonStringBuffer + CommonStringOffset(text);
ORVEX_NAMED_COMMON_STRING(bool, "bool")
ORVEX_NAMED_COMMON_STRING(char, "char")
ORVEX_NAMED_COMMON_STRING(ColorRGBA, "ColorRGBA")
ORVEX_NAMED_COMMON_STRING(double, "double")
ORVEX_NAMED_COMMON_STRING(first, "first")
ORVEX_NAMED_COMMON_STRING(float, "float")
ORVEX_NAMED_COMMON_STRING(int, "int")
ORVEX_NAMED_COMMON_STRING(map, "map")
ORVEX_NAMED_COMMON_STRING(pair, "pair")
ORVEX_NAMED_COMMON_STRING(PPtr_Material, "PPtr<Material>")
ORVEX_NAMED_COMMON_STRING(PPtr_Object, "PPtr<Object>")
ORVEX_NAMED_COMMON_STRING(PPtr_Sprite, "PPtr<Sprite>")
ORVEX_NAMED_COMMON_STRING(Quaternionf, "Quaternionf")
ORVEX_NAMED_COMMON_STRING(Rectf, "Rectf")
ORVEX_NAMED_COMMON_STRING(second, "second")
ORVEX_NAMED_COMMON_STRING(set, "set")
ORVEX_NAMED_COMMON_STRING(SInt16, "SInt16")
ORVEX_NAMED_COMMON_STRING(SInt32, "SInt32")
ORVEX_NAMED_COMMON_STRING(SInt64, "SInt64")
ORVEX_NAMED_COMMON_STRING(SInt8, "SInt8")
ORVEX_NAMED_COMMON_STRING(staticvector, "staticvector")
ORVEX_NAMED_COMMON_STRING(string, "string")
ORVEX_NAMED_COMMON_STRING(UInt16, "UInt16")
ORVEX_NAMED_COMMON_STRING(UInt32, "UInt32")
ORVEX_NAMED_COMMON_STRING(UInt64, "UInt64")
ORVEX_NAMED_COMMON_STRING(UInt8, "UInt8")
ORVEX_NAMED_COMMON_STRING(unsigned_int, "unsigned int")
ORVEX_NAMED_COMMON_STRING(vector, "vector")
ORVEX_NAMED_COMMON_STRING(Vector2f, "Vector2f")
ORVEX_NAMED_COMMON_STRING(Vector3f, "Vector3f")
ORVEX_NAMED_COMMON_STRING(Vector4f, "Vector4f")
#undef ORVEX_NAMED_COMMON_STRING
const char* const gEmpty = kEmptyText;
} // namespace CommonString

const char* GetCommonStringBuffer()
{
    return kCommonStringBuffer;
}

bool IsCommonStringPointer(const char* text)
{
    return text >= kCommonStringBuffer && text < kCommonStringBuffer + kCommonStringBufferSize;
}

const CommonStringTable* GetCommonStringTable()
{
    return gCommonStringTable;
}

uint32_t CommonStringHash(const char* text)
{
    uint32_t hash = 0;
    for (const signed char* c = reinterpret_cast<const signed char*>(text); *c != 0; ++c)
    {
        const uint32_t t = (hash << 4) + static_cast<uint32_t>(static_cast<int32_t>(*c));
        const uint32_t g = t & 0xF0000000u;
        hash = t ^ g ^ (g >> 24);
    }
    return hash;
}

const char* FindCommonString(const CommonStringTable* table, const char* text)
{
    if (text == nullptr)
        return nullptr;
    if (IsCommonStringPointer(text))
        return text;
    if (table == nullptr)
        return nullptr;
    const uint32_t hash = CommonStringHash(text);
    const dynamic_array<CommonStringTable::Entry>& bucket =
        table->buckets[hash % CommonStringTable::kBucketCount];
    for (const CommonStringTable::Entry& entry : bucket)
    {
        if (entry.hash == hash && std::strcmp(entry.text, text) == 0)
            return entry.text;
    }
    return nullptr;
}

ConstantString::ConstantString() : m_Text(kEmptyText) {}

ConstantString::ConstantString(const ConstantString& other) : m_Text(kEmptyText)
{
    assign(other);
}

ConstantString& ConstantString::operator=(const ConstantString& other)
{
    assign(other);
    return *this;
}

ConstantString::~ConstantString()
{
    release();
}

// The new text is found before the old one is released, so that assigning a string its
// own text (or a part of it) never reads freed memory.
void ConstantString::assignText(const char* text, MemoryLabel label)
{
    const char* newText = kEmptyText;
    if (text != nullptr)
    {
        const char* common = FindCommonString(gCommonStringTable, text);
        newText = common != nullptr ? common : CopyToHeap(text, label);
    }
    release();
    m_Text = newText != nullptr ? newText : kEmptyText;
}

void ConstantString::assign(const ConstantString& other)
{
    const char* newText = AcquireText(other.m_Text);
    const bool failed = newText == nullptr && other.m_Text != nullptr;
    release();
    m_Text = failed ? kEmptyText : newText;
}

void ConstantString::assignShared(const ConstantString& other)
{
    assign(other);
}

void ConstantString::release()
{
    const char* text = m_Text;
    m_Text = nullptr;
    if (text == nullptr || IsCommonStringPointer(text))
        return;
    std::atomic_ref<uint32_t> header(HeaderOf(text));
    const uint32_t previous = header.fetch_sub(1, std::memory_order_acq_rel);
    if (((previous - 1) & kCountMask) == 0)
        FreeWithLabelNoThrow(const_cast<char*>(text) - kHeaderSize,
                             static_cast<MemoryLabel>(previous >> kLabelShift));
}

bool ConstantString::operator==(const char* text) const
{
    return std::strcmp(m_Text != nullptr ? m_Text : "", text != nullptr ? text : "") == 0;
}

bool ConstantString::operator==(const ConstantString& other) const
{
    return m_Text == other.m_Text || *this == other.m_Text;
}
