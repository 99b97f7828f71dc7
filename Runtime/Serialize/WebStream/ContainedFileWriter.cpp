#include "Runtime/Serialize/WebStream/ContainedFileWriter.h"
#include <algorithm>
#include <vector>
#include "Runtime/Serialize/WebStream/FileStream.h"
#include "Runtime/Serialize/WebStream/WebStreamDirectory.h"
#include "Runtime/Serialize/WebStream/WebStreamEntrySink.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

ContainedFileWriter::ContainedFileWriter(FileStream& stream, CreateFolderFunction createFolder)
    : m_Stream(stream), m_CreateFolder(createFolder)
{
}

ContainedFileWriter::~ContainedFileWriter() = default;

bool ContainedFileWriter::ReadDirectory(const uint8_t* chunk, uint32_t length, uint32_t expectedLength)
{
    if (m_Directory.size() + length > kMaxWebStreamDirectorySize)
    {
        m_Stream.SetErrorText(kWebStreamDirectoryError);
        return false;
    }
    size_t had = m_Directory.size();
    if (!m_Directory.resize_uninitialized(had + length))
    {
        m_Stream.SetErrorText(kWebStreamDirectoryError);
        return false;
    }
    if (length != 0)
        std::memcpy(m_Directory.data() + had, chunk, length);

    bool hadError = !m_Stream.GetErrorText().empty();
    WebStreamDirectoryResult result =
        ParseWebStreamDirectory(m_Stream, m_Directory.data(), static_cast<uint32_t>(m_Directory.size()));
    if (result == kWebStreamDirectoryIncomplete)
    {
        if (!hadError)
            m_Stream.ClearErrorText();
        return false;
    }
    if (result == kWebStreamDirectoryInvalid)
        return false;

    // A file that claims bytes past the end of the data would make its writer reserve room for
    // bytes that never come.
    {
        Mutex::AutoLock lock(m_Stream.GetEntryLock());
        for (const WebStreamFileEntry& entry : m_Stream.GetEntries())
        {
            if (entry.endOffset > expectedLength)
            {
                m_Stream.GetEntries().clear();
                m_Stream.SetErrorText(kWebStreamDirectoryError);
                return false;
            }
        }
    }

    m_DirectoryParsed = true;
    m_Directory.clear();
    if (!m_CreateFolder(m_Stream, *this))
        return false;
    m_HoldsLock = m_Sink->AcquireFolderLock(m_FolderPath);
    m_Stream.BeginChecksum();
    return true;
}

void ContainedFileWriter::Write(const uint8_t* chunk, uint32_t length, uint32_t position, uint32_t expectedLength)
{
    if (!m_DirectoryParsed && !ReadDirectory(chunk, length, expectedLength))
        return;
    if (m_FolderPath.empty())
        return;
    // Bytes past the end of the data belong to no file.
    if (position >= expectedLength)
        length = 0;
    else
        length = std::min(length, expectedLength - position);
    WriteEntries(chunk, length, position);
}

void ContainedFileWriter::WriteEntries(const uint8_t* chunk, uint32_t length, uint32_t position)
{
    dynamic_array<WebStreamFileEntry>& entries = m_Stream.GetEntries();
    const uint64_t chunkStart = position;
    const uint64_t chunkEnd = chunkStart + length;
    // Each file takes its part of a chunk once; a file skipped because another one was open is
    // taken up again once that one has closed.
    std::vector<bool> done(entries.size(), false);
    bool closedOne = true;
    bool skippedOne = true;
    while (closedOne && skippedOne)
    {
        closedOne = false;
        skippedOne = false;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const WebStreamFileEntry& entry = entries[i];
            if (done[i] || chunkEnd < entry.startOffset || chunkStart >= entry.endOffset)
                continue;
            if (!m_OpenName.empty() && m_OpenName != entry.name)
            {
                skippedOne = true;
                continue;
            }
            done[i] = true;
            m_OpenName = entry.name;

            uint64_t filePosition = chunkStart > entry.startOffset ? chunkStart - entry.startOffset : 0;
            uint64_t chunkOffset = entry.startOffset > chunkStart ? entry.startOffset - chunkStart : 0;
            uint64_t size = entry.endOffset - entry.startOffset;
            uint32_t part = static_cast<uint32_t>(std::min(size - filePosition, length - chunkOffset));
            bool finished = filePosition + part == size;
            const uint8_t* bytes = chunk + chunkOffset;

            WebStreamEntrySink::WriteResult result =
                m_Sink->WriteEntry(m_FolderPath, entry.name, static_cast<uint32_t>(size),
                                   static_cast<uint32_t>(filePosition), bytes, part, finished);
            if (result != WebStreamEntrySink::kWriteOK)
            {
                m_Stream.SetErrorText(result == WebStreamEntrySink::kWriteCreateFailed ? kWebStreamCreateMemoryFileError
                                      : result == WebStreamEntrySink::kWriteOpenFailed ? kWebStreamOpenFileError
                                                                                       : kWebStreamWriteFileError);
                return;
            }
            m_BytesWritten += part;
            m_Stream.UpdateChecksum(bytes, part);
            if (finished)
            {
                m_OpenName.clear();
                closedOne = true;
                Mutex::AutoLock lock(m_Stream.GetEntryLock());
                entries[i].finalPath = m_FolderPath + "/" + entry.name;
            }
        }
    }
}

void ContainedFileWriter::ReleaseFolderLock()
{
    if (m_HoldsLock)
        m_Sink->ReleaseFolderLock(m_FolderPath);
    m_HoldsLock = false;
}

void ContainedFileWriter::DiscardFolder()
{
    if (m_FolderPath.empty() || m_Sink == nullptr)
        return;
    // Run once: the disk-cache streams discard before their own sink goes away.
    std::string folder = m_FolderPath;
    m_FolderPath.clear();
    if (!m_Sink->Exists(folder))
        return;
    if (!m_OpenName.empty())
        m_Sink->CloseEntry(folder, m_OpenName);
    m_OpenName.clear();
    if (m_HoldsLock)
        m_Sink->ReleaseFolderLock(folder);
    m_HoldsLock = false;
    {
        Mutex::AutoLock lock(m_Stream.GetEntryLock());
        for (WebStreamFileEntry& entry : m_Stream.GetEntries())
        {
            if (!entry.finalPath.empty())
                m_Sink->Delete(entry.finalPath);
            entry.finalPath.clear();
        }
    }
    m_Sink->Delete(folder);
}
