#pragma once
// The stream-read passes, native and byte-swapped: the fields are read in stored order
// from one block of bytes or from a range of a cacher's data. A failed read (past the end, or a count the data cannot hold)
// is recorded and visible through HasFailed(); arrays and strings whose count is refused
// are left empty and nothing is allocated for them.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/StreamReadCursor.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TransferBase.h"

template <class Pass, bool kSwap>
class StreamReadTransferBase : public TransferBase
{
public:
    // Reads [data, data + size); allocations made for the object use its label.
    StreamReadTransferBase(const void* data, size_t size, uint32_t flags, MemoryLabel label)
        : TransferBase(flags), m_Label(label), m_Cursor(data, size)
    {
    }
    // Reads [start, start + size) of the cacher's data.
    StreamReadTransferBase(CacheReaderBase& cacher, size_t start, size_t size, uint32_t flags, MemoryLabel label)
        : TransferBase(flags), m_Label(label), m_Cursor(cacher, start, size)
    {
    }

    bool IsReading() const { return true; }
    bool IsReadingPPtr() const { return true; }
    bool ConvertEndianess() const { return kSwap; }
    MemoryLabel GetMemoryLabel() const { return m_Label; }

    template <class T>
    void Transfer(T& data, const char*, uint32_t = 0)
    {
        SerializeTraits<T>::Transfer(data, Self());
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, uint32_t = 0)
    {
        SerializeTraits<T>::Transfer(data, Self());
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        static_assert(std::is_arithmetic_v<T>, "basic values only");
        if constexpr (std::is_same_v<T, bool>)
        {
            // Any stored byte but 0 is true; a bool never holds another value.
            uint8_t byte;
            m_Cursor.Read(&byte, 1);
            data = byte != 0;
        }
        else
        {
            m_Cursor.Read(&data, sizeof(T));
            if constexpr (kSwap)
                SwapEndianBytes(data);
        }
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, uint32_t = 0);

    void TransferTypeless(unsigned* size, const char*, uint32_t = 0)
    {
        int32_t count;
        TransferBasicData(count);
        *size = m_Cursor.CheckCount(count, 1, "byte block") ? unsigned(count) : 0u;
    }
    // With a null destination the bytes are skipped.
    void TransferTypelessData(unsigned size, void* data, uint32_t = 0)
    {
        if (size == 0)
            return;
        if (data != nullptr)
            m_Cursor.Read(data, size);
        else
            m_Cursor.Skip(size);
        m_Cursor.Align();
    }

    void Align() { m_Cursor.Align(); }
    // Whether count elements of at least minimumElementSize bytes can still be read; a count
    // that cannot is reported (what names the field kind) and fails the pass.
    bool CheckStoredCount(int32_t count, uint32_t minimumElementSize, const char* what)
    {
        return m_Cursor.CheckCount(count, minimumElementSize, what);
    }
    void ReadDirect(void* data, size_t size) { m_Cursor.Read(data, size); }

    size_t GetPosition() const { return m_Cursor.GetPosition(); }
    size_t GetRemaining() const { return m_Cursor.GetRemaining(); }
    bool HasFailed() const { return m_Cursor.HasFailed(); }
    // The block cursor: resource-image payloads, absolute positions.
    CachedBlockReader& GetCachedReader() { return m_Cursor.GetCachedReader(); }

private:
    Pass& Self() { return static_cast<Pass&>(*this); }

    MemoryLabel m_Label;
    StreamReadCursor m_Cursor;
};

template <class Pass, bool kSwap>
template <class Container>
void StreamReadTransferBase<Pass, kSwap>::TransferSTLStyleArray(Container& data, uint32_t)
{
    typedef typename Container::value_type Element;
    typedef SerializeTraits<Element> ElementTraits;
    int32_t count;
    TransferBasicData(count);
    if (!m_Cursor.CheckCount(count, ElementTraits::kMinimumStoredSize, "array"))
    {
        data.clear();
        return;
    }
    // Basic elements are read straight over the storage (a failed read delivers zeros), so
    // they need not be constructed first.
    constexpr bool kReadOverStorage = ElementTraits::kIsBasicType && !std::is_same_v<Element, bool>;
    if constexpr (kReadOverStorage && requires { data.resize_uninitialized(size_t(count)); })
    {
        if (!data.resize_uninitialized(size_t(count)))
        {
            data.clear();
            m_Cursor.MarkFailed();
            return;
        }
    }
    else if constexpr (std::is_same_v<decltype(data.resize(size_t(count))), bool>)
    {
        if (!data.resize(size_t(count)))
        {
            // The array reported the refusal; what follows cannot be read in step.
            data.clear();
            m_Cursor.MarkFailed();
            return;
        }
    }
    else
        data.resize(size_t(count));

    if constexpr (kReadOverStorage)
    {
        m_Cursor.Read(data.data(), sizeof(Element) * size_t(count));
        if constexpr (kSwap && sizeof(Element) > 1)
            for (Element& element : data)
                SwapEndianBytes(element);
    }
    else
        for (Element& element : data)
            ElementTraits::Transfer(element, Self());
}
