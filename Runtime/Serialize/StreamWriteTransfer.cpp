#include "Runtime/Serialize/StreamWriteTransfer.h"
#include <cstring>
#include "Runtime/Core/Containers/dynamic_array.h"

StreamWriteTransfer::StreamWriteTransfer(dynamic_array<uint8_t>& output, uint32_t flags, int targetPlatform)
    : TransferBase(flags), m_Output(output), m_Start(output.size()), m_TargetPlatform(targetPlatform)
{
}

void StreamWriteTransfer::WriteDirect(const void* data, size_t size)
{
    if (size == 0)
        return;
    const size_t at = m_Output.size();
    // A refused growth has been reported by the array; nothing is written then.
    if (!m_Output.resize_uninitialized(at + size))
        return;
    std::memcpy(m_Output.data() + at, data, size);
}

size_t StreamWriteTransfer::GetPosition() const
{
    return m_Output.size() - m_Start;
}

void StreamWriteTransfer::Align()
{
    static const uint8_t kZeros[3] = {0, 0, 0};
    const size_t padding = (4 - (GetPosition() & 3)) & 3;
    WriteDirect(kZeros, padding);
}

void StreamWriteTransfer::TransferTypeless(unsigned* size, const char*, uint32_t)
{
    int32_t count = static_cast<int32_t>(*size);
    TransferBasicData(count);
}

void StreamWriteTransfer::TransferTypelessData(unsigned size, void* data, uint32_t)
{
    WriteDirect(data, size);
    Align();
}
