#pragma once
// The layout-tolerant read: reads an object whose stored TypeTree differs from the one the
// running code builds. Every field visit looks its name up among the stored children of
// the current stored node (or under a registered old name), finds its bytes by walking the
// stored tree over the data, converts basic values stored with another type through the
// registered converters, and leaves fields that are not stored as they are.
//
// A read outside the object's bytes, a stored count the data cannot hold or a stored tree
// that cannot be walked over the data fails the pass: the failure is reported once, the
// value concerned is left unchanged and no later field is read. HasFailed() then tells the
// caller that the object holds only part of its stored state.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

class TolerantReadTransfer;

// Fills the field at `data` from the stored value of the pass's current field; answers true.
typedef bool ConversionFunction(void* data, TolerantReadTransfer& transfer);

// Process-wide tables, filled during start-up before any file is read.
void RegisterConverter(const char* storedType, const char* requestedType, ConversionFunction* converter);
// Null when the pair has no converter.
ConversionFunction* FindConverter(const char* storedType, const char* requestedType);
void ClearConverters();
size_t GetConverterCount();
// Data that stores `oldName` in a `typeName` is read for a request of `newName`.
void RegisterFieldRename(const char* typeName, const char* oldName, const char* newName);
bool IsRegisteredFieldRename(const char* typeName, const char* oldName, const char* newName);
void ClearFieldRenames();

class TolerantReadTransfer : public TransferBase
{
public:
    // Reads [data, data + size) as laid out by the stored tree of which storedRoot is the root.
    TolerantReadTransfer(const void* data, size_t size, TypeTreeIterator storedRoot, uint32_t flags,
                         MemoryLabel label);

    // The name of the data's source in the corruption message ("MemoryStream" unless set).
    void SetSourceName(const std::string& name) { m_SourceName = name; }

    bool IsReading() const { return true; }
    bool IsReadingPPtr() const { return true; }
    bool ConvertEndianess() const { return (m_Flags & kSwapEndianess) != 0; }
    MemoryLabel GetMemoryLabel() const { return m_Label; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(), metaFlags);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t = 0);

    // The current field's stored value, in the field's own type.
    template <class T>
    void TransferBasicData(T& data);

    template <class Container>
    void TransferSTLStyleArray(Container& data, uint32_t = 0);

    // The size comes from the stored "TypelessData" array (0 when it is not stored); the
    // bytes lie right behind the stored size.
    void TransferTypeless(unsigned* size, const char* name, uint32_t = 0);
    void TransferTypelessData(unsigned size, void* data, uint32_t = 0);

    // Positions come from the stored tree, which knows its alignment.
    void Align() {}

    // 0 not stored; -1 stored with another type (converter, when asked for, set to the
    // registered one or null); 1 stored, to be read by visiting its parts; 2 stored with a
    // fixed size, readable at its position. For -1, 1 and 2 EndTransfer must follow.
    int BeginTransfer(const char* name, const char* typeName, ConversionFunction** converter, bool composite);
    void EndTransfer();
    // Opens the "Array" node and reads the stored count; false (nothing opened) when the
    // array is not stored.
    bool BeginArrayTransfer(const char* name, const char* typeName, int32_t& size);
    void EndArrayTransfer();

    void SetVersion(int version);
    bool IsCurrentVersion() const;
    bool IsOldVersion(int version) const;
    bool IsOldVersionAtMost(int version) const;
    // Renames registered under this type name apply to the current field's children.
    void SetRequestedTypeName(const char* typeName);
    bool DidReadLastField() const { return m_DidReadLastField; }

    // Copies n stored bytes at the position; outside the data the pass fails and the
    // destination is left unchanged.
    bool ReadAt(void* destination, size_t position, size_t n);
    // The stored position of the current field.
    size_t GetCurrentPosition() const;
    const char* GetCurrentStoredTypeName() const;
    // The index of the next element of the innermost open array.
    int32_t GetArrayIndex() const;
    void SetArrayIndex(int32_t index);
    // Whether count elements of at least elementSize bytes fit behind the innermost open
    // array's count; a count that does not is reported and fails the pass.
    bool CheckArrayCount(int32_t count, size_t elementSize);

    bool HasFailed() const { return m_Failed; }
    // Balanced walks leave both stacks empty.
    size_t GetOpenFieldCount() const { return m_Nodes.size(); }

private:
    struct NodeEntry
    {
        TypeTreeIterator node;
        const char* requestedType;
        size_t position;
        int expectedVersion;
        size_t cachedChildPosition;
        TypeTreeIterator cachedChild;
    };
    struct ArrayEntry
    {
        int32_t index;
        // Valid when lastIndex is not INT32_MAX.
        size_t lastPosition;
        int32_t lastIndex;
    };

    void PushNode(TypeTreeIterator node, const char* requestedType, size_t position);
    // The position right after the node's data.
    size_t WalkStoredNode(TypeTreeIterator node, size_t position);
    bool ReadInt32At(size_t position, int32_t& value);
    // Whether count elements of at least elementSize bytes fit behind the position.
    bool CheckCount(int32_t count, size_t elementSize, size_t position);
    void Fail();

    const uint8_t* m_Data;
    size_t m_Size;
    TypeTreeIterator m_StoredRoot;
    MemoryLabel m_Label;
    std::string m_SourceName;
    dynamic_array<NodeEntry> m_Nodes;
    dynamic_array<ArrayEntry> m_Arrays;
    size_t m_TypelessDataPosition;
    bool m_DidReadLastField;
    bool m_Failed;
};

inline bool IsVariableSizeNode(const TypeTreeNode& node)
{
    return node.m_ByteSize == -1 || (node.m_MetaFlag & (kAlignBytesFlag | kAnyChildUsesAlignBytesFlag)) != 0;
}

template <class T>
void TolerantReadTransfer::TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t)
{
    typedef SerializeTraits<T> Traits;
    if constexpr (Traits::kIsBasicType)
    {
        ConversionFunction* converter = nullptr;
        const int found = BeginTransfer(name, typeName, &converter, false);
        if (found == 0)
            return;
        if (found == -1)
        {
            if (converter != nullptr)
                converter(&data, *this);
        }
        else
            TransferBasicData(data);
        EndTransfer();
    }
    else
    {
        if (BeginTransfer(name, typeName, nullptr, true) == 0)
            return;
        Traits::Transfer(data, *this);
        EndTransfer();
    }
}

template <class T>
void TolerantReadTransfer::TransferBasicData(T& data)
{
    static_assert(std::is_arithmetic_v<T>, "basic values only");
    if (m_Nodes.empty())
        return;
    if constexpr (std::is_same_v<T, bool>)
    {
        uint8_t byte;
        if (ReadAt(&byte, GetCurrentPosition(), 1))
            data = byte != 0;
    }
    else
    {
        T value;
        if (!ReadAt(&value, GetCurrentPosition(), sizeof(T)))
            return;
        if (ConvertEndianess())
            SwapEndianBytes(value);
        data = value;
    }
}

template <class Container>
void TolerantReadTransfer::TransferSTLStyleArray(Container& data, uint32_t)
{
    typedef typename Container::value_type Element;
    typedef SerializeTraits<Element> ElementTraits;
    int32_t count = 0;
    if (!BeginArrayTransfer("Array", "Array", count))
        return;
    // The stored element's own size bounds the count the data can hold.
    const NodeEntry& arrayEntry = m_Nodes.back();
    TypeTreeIterator storedElement = arrayEntry.node.FirstChild();
    if (!storedElement.IsNull())
        storedElement = storedElement.NextSibling();
    size_t storedElementSize = 1;
    if (!storedElement.IsNull() && !IsVariableSizeNode(storedElement.GetNode()) && storedElement.GetNode().m_ByteSize > 0)
        storedElementSize = size_t(storedElement.GetNode().m_ByteSize);
    if (!CheckCount(count, storedElementSize, arrayEntry.position + 4))
    {
        EndArrayTransfer();
        return;
    }
    bool resized = true;
    if constexpr (std::is_same_v<decltype(data.resize(size_t(count))), bool>)
        resized = data.resize(size_t(count));
    else
        data.resize(size_t(count));
    if (!resized)
    {
        Fail();
        EndArrayTransfer();
        return;
    }

    ConversionFunction* converter = nullptr;
    const int found = BeginTransfer("data", ElementTraits::GetTypeString(), &converter, !ElementTraits::kIsBasicType);
    if (found == 2)
    {
        // Fixed-size elements: each one's position follows from the first.
        SetArrayIndex(0);
        const TypeTreeIterator elementNode = m_Nodes.back().node;
        const size_t first = m_Nodes.back().position;
        const size_t stride = size_t(elementNode.GetNode().m_ByteSize);
        if constexpr (ElementTraits::kIsBasicType && !std::is_same_v<Element, bool>)
        {
            if (stride != sizeof(Element))
                Fail();
            else if (count > 0 && ReadAt(data.data(), first, sizeof(Element) * size_t(count)) && ConvertEndianess())
                for (Element& element : data)
                    SwapEndianBytes(element);
        }
        else
        {
            for (int32_t i = 0; i < count && !m_Failed; ++i)
            {
                NodeEntry& entry = m_Nodes.back();
                entry.position = first + size_t(i) * stride;
                entry.cachedChildPosition = entry.position;
                entry.cachedChild = elementNode.FirstChild();
                SetArrayIndex(i + 1);
                if constexpr (ElementTraits::kIsBasicType)
                    TransferBasicData(data[size_t(i)]);
                else
                    ElementTraits::Transfer(data[size_t(i)], *this);
            }
        }
        EndTransfer();
    }
    else
    {
        if (found != 0)
            EndTransfer();
        SetArrayIndex(0);
        for (Element& element : data)
            TransferWithTypeString(element, "data", ElementTraits::GetTypeString());
    }
    EndArrayTransfer();
}
