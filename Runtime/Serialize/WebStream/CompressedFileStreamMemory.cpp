#include "Runtime/Serialize/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/Serialize/WebStream/MemoryFolderName.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

CompressedFileStreamMemory::CompressedFileStreamMemory(uint32_t expectedChecksum, WebStreamEntrySink* sink)
    : CompressedFileStream(expectedChecksum), m_Writer(*this, CreateFolderOf)
{
    m_Writer.SetSink(sink != nullptr ? sink : &m_MemorySink);
}

CompressedFileStreamMemory::~CompressedFileStreamMemory()
{
    m_Writer.DiscardFolder();
}

bool CompressedFileStreamMemory::CreateFolderOf(FileStream& stream, ContainedFileWriter&)
{
    return static_cast<CompressedFileStreamMemory&>(stream).CreateFolder();
}

bool CompressedFileStreamMemory::CreateFolder()
{
    return AssignMemoryFolder(m_Writer, m_Entries, m_ErrorText);
}

void CompressedFileStreamMemory::WriteDecoded(uint32_t length)
{
    m_Writer.Write(GetOutputBuffer(), length, GetProcessedLength(), GetExpectedLength());
}

void CompressedFileStreamMemory::Finish()
{
    if (IsAborted() || !m_ErrorText.empty())
        return;
    if (!VerifyChecksum())
        return;
    if (Complete())
        FreeDecoder();
}
