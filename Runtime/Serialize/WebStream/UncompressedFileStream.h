#pragma once
// The data section of an "OrvexRaw" container, which is the uncompressed data itself,
// written into an in-memory folder through a sink.
#include <atomic>
#include "Runtime/Serialize/WebStream/ContainedFileWriter.h"
#include "Runtime/Serialize/WebStream/FileStream.h"
#include "Runtime/Serialize/WebStream/MemoryFileSink.h"

class UncompressedFileStream : public FileStream
{
public:
    // The sink is not owned and must outlive the stream; without one the files go to "mem:/".
    UncompressedFileStream(uint32_t expectedChecksum, WebStreamEntrySink* sink);
    ~UncompressedFileStream() override;

    void Feed(const uint8_t* data, uint32_t length) override;
    void Finish() override;
    void Abort() override { m_Aborted = true; }
    int GetKind() const override { return kUncompressedFileStream; }
    uint32_t GetExpectedLength() const override { return m_ExpectedLength; }
    uint32_t GetProcessedLength() const override { return m_ProcessedCount.load(std::memory_order_relaxed); }
    void SetExpectedLength(uint32_t length) { m_ExpectedLength = length; }
    const std::string& GetFolderPath() const { return m_Writer.GetFolderPath(); }
    uint32_t GetBytesWritten() const { return m_Writer.GetBytesWritten(); }

protected:
    virtual bool Complete() { return true; }
    virtual bool CreateFolder();
    void WriteData(const uint8_t* data, uint32_t length);
    bool IsAborted() const { return m_Aborted; }

    uint32_t m_ExpectedLength = 0;
    // Written by the decoding thread, read by the per-frame level update.
    std::atomic<uint32_t> m_ProcessedCount{0};
    bool m_Aborted = false;
    // Declared before the writer, which still uses it while the stream is destroyed.
    MemoryFileSink m_MemorySink;
    ContainedFileWriter m_Writer;

private:
    static bool CreateFolderOf(FileStream& stream, ContainedFileWriter& writer);
};
