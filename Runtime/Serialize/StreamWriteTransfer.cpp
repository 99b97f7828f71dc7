#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Core/Containers/dynamic_array.h"

StreamWriteTransfer::StreamWriteTransfer(dynamic_array<uint8_t>& output, uint32_t flags, int targetPlatform)
    : TransferBase(flags), m_Array(&output), m_ArrayStart(output.size()), m_TargetPlatform(targetPlatform),
      m_Completed(false)
{
    m_ArrayWriter.emplace(output, output.size());
    m_Writer.InitWrite(*m_ArrayWriter);
    EndArrayWrite();
}

StreamWriteTransfer::StreamWriteTransfer(CacheWriterBase& cacher, uint32_t flags, int targetPlatform)
    : TransferBase(flags), m_Array(nullptr), m_ArrayStart(0), m_TargetPlatform(targetPlatform), m_Completed(false)
{
    m_Writer.InitWrite(cacher);
}

// An array already holds exactly what was written; the cursor lets its block go. A
// cacher that was not completed keeps what reached it.
StreamWriteTransfer::~StreamWriteTransfer() = default;

bool StreamWriteTransfer::CompleteWriting()
{
    if (m_Completed)
        return false;
    BeginArrayWrite();
    const bool completed = m_Writer.CompleteWriting();
    m_Completed = true;
    return completed;
}

void StreamWriteTransfer::Align()
{
    BeginArrayWrite();
    m_Writer.Align();
    EndArrayWrite();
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
