#pragma once
// An "OrvexWeb" container written into an in-memory folder through a sink.
#include "Runtime/Serialize/WebStream/CompressedFileStream.h"
#include "Runtime/Serialize/WebStream/ContainedFileWriter.h"
#include "Runtime/Serialize/WebStream/MemoryFileSink.h"

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    // The sink is not owned and must outlive the stream; without one the files go to "mem:/".
    CompressedFileStreamMemory(uint32_t expectedChecksum, WebStreamEntrySink* sink);
    ~CompressedFileStreamMemory() override;

    void Finish() override;
    int GetKind() const override { return kCompressedFileStreamMemory; }
    const std::string& GetFolderPath() const { return m_Writer.GetFolderPath(); }
    uint32_t GetBytesWritten() const { return m_Writer.GetBytesWritten(); }

protected:
    void WriteDecoded(uint32_t length) override;
    virtual bool Complete() { return true; }
    virtual bool CreateFolder();

    // Declared before the writer, which still uses it while the stream is destroyed.
    MemoryFileSink m_MemorySink;
    ContainedFileWriter m_Writer;

private:
    static bool CreateFolderOf(FileStream& stream, ContainedFileWriter& writer);
};
