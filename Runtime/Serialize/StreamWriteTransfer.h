#pragma once
// The write pass: every field's bytes in visiting order, native byte order, through a
// CachedBlockWriter into a cacher, or appended to a byte array owned by the caller.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/CachedBlockWriter.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class StreamWriteTransfer : public TransferBase
{
public:
    // Appends to the array, which holds exactly what was written after every call; the
    // target platform -2 is the running one.
    StreamWriteTransfer(dynamic_array<uint8_t>& output, uint32_t flags, int targetPlatform = -2);
    // Writes into the cacher from its block 0; CompleteWriting tells it the final size.
    StreamWriteTransfer(CacheWriterBase& cacher, uint32_t flags, int targetPlatform = -2);
    ~StreamWriteTransfer();

    bool IsWriting() const { return true; }
    bool IsWritingPPtr() const { return true; }
    int GetTargetPlatform() const { return m_TargetPlatform; }

    template <class T>
    void Transfer(T& data, const char*, uint32_t = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, uint32_t = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        static_assert(std::is_arithmetic_v<T>, "basic values only");
        WriteDirect(&data, sizeof(T));
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, uint32_t = 0);

    // A raw byte block: its size, then (TransferTypelessData) its bytes and alignment.
    void TransferTypeless(unsigned* size, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(unsigned size, void* data, uint32_t metaFlags = 0);

    // Zero bytes until the position is a multiple of 4.
    void Align();
    void WriteDirect(const void* data, size_t size)
    {
        BeginArrayWrite();
        m_Writer.Write(data, size);
        EndArrayWrite();
    }
    size_t GetPosition() const { return m_Writer.GetPosition(); }
    // Lets the block go and tells the cacher the final size; false when the cacher
    // refused or a block could not be written. Later writes are dropped.
    bool CompleteWriting();
    bool HasFailed() const { return m_Writer.HasFailed(); }

private:
    // With an array the storage past the written bytes belongs to the locked block only
    // while a write runs; in between the array's size is exactly what was written.
    void BeginArrayWrite()
    {
        if (m_Array != nullptr && !m_Completed && !m_Writer.HasFailed())
            m_Array->resize_uninitialized(m_ArrayStart + (m_Writer.GetBlock() + 1) * MemoryCacheWriter::kBlockSize);
    }
    void EndArrayWrite()
    {
        if (m_Array != nullptr && !m_Completed)
            m_Array->resize_uninitialized(m_ArrayStart + m_Writer.GetPosition());
    }

    dynamic_array<uint8_t>* m_Array;
    size_t m_ArrayStart;
    std::optional<MemoryCacheWriter> m_ArrayWriter;
    CachedBlockWriter m_Writer;
    int m_TargetPlatform;
    bool m_Completed;
};

template <class Container>
void StreamWriteTransfer::TransferSTLStyleArray(Container& data, uint32_t)
{
    typedef typename Container::value_type Element;
    int32_t count = static_cast<int32_t>(data.size());
    TransferBasicData(count);
    if constexpr (SerializeTraits<Element>::kIsBasicType)
        WriteDirect(data.data(), sizeof(Element) * data.size());
    else
        for (Element& element : data)
            SerializeTraits<Element>::Transfer(element, *this);
}
