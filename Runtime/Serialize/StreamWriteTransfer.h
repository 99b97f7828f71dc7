#pragma once
// The write pass: every field's bytes in visiting order, native byte order, into a byte
// array owned by the caller.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class StreamWriteTransfer : public TransferBase
{
public:
    // Appends to the array; the target platform -2 is the running one.
    StreamWriteTransfer(dynamic_array<uint8_t>& output, uint32_t flags, int targetPlatform = -2);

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
    void WriteDirect(const void* data, size_t size);
    size_t GetPosition() const;

private:
    dynamic_array<uint8_t>& m_Output;
    size_t m_Start;
    int m_TargetPlatform;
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
