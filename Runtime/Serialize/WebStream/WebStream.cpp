#include "Runtime/Serialize/WebStream/WebStream.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Serialize/FileSystem/AssetBundleFileSystem.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/WebStream/CacheDownloadBuffer.h"
#include "Runtime/Serialize/WebStream/CompressedFileStreamDiskCache.h"
#include "Runtime/Serialize/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/Serialize/WebStream/UncompressedFileStream.h"
#include "Runtime/Serialize/WebStream/UncompressedFileStreamDiskCache.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

namespace
{
// A stream holds at most this many transfer buffers, so a fast download waits for the decoder.
constexpr int kMaxBuffersInFlight = 9;
constexpr double kPollSeconds = 0.05;
// How a finished serialized file of an in-memory stream is opened: options 256, from its
// first byte to its end.
constexpr uint32_t kContainerStreamOptions = 0x100;
constexpr size_t kContainerStreamStart = 0;
constexpr size_t kContainerStreamEnd = ~size_t(0);
} // namespace

struct WebStream::BufferNode
{
    uint8_t* buffer;
    uint32_t fill;
    BufferNode* next;
};

// The active streams, in creation order, under one recursive lock.
struct WebStreamList
{
    Mutex lock;
    WebStream* first = nullptr;
    WebStream* last = nullptr;

    void Append(WebStream& stream)
    {
        stream.m_Previous = last;
        stream.m_Next = nullptr;
        if (last != nullptr)
            last->m_Next = &stream;
        else
            first = &stream;
        last = &stream;
        stream.m_Linked = true;
    }

    void Unlink(WebStream& stream)
    {
        if (!stream.m_Linked)
            return;
        if (stream.m_Previous != nullptr)
            stream.m_Previous->m_Next = stream.m_Next;
        else
            first = stream.m_Next;
        if (stream.m_Next != nullptr)
            stream.m_Next->m_Previous = stream.m_Previous;
        else
            last = stream.m_Previous;
        stream.m_Previous = stream.m_Next = nullptr;
        stream.m_Linked = false;
    }
};

namespace
{
WebStreamList* s_List = nullptr;

WebStreamList& List()
{
    // Streams may be made before the engine's initialisers ran (tools, fuzzing).
    static WebStreamList* made = [] {
        if (s_List == nullptr)
            s_List = new WebStreamList();
        return s_List;
    }();
    (void)made;
    return *s_List;
}

void InitAtStart(void*)
{
    InitWebStreams();
}

void ShutdownAtStop(void*)
{
    ShutdownWebStreams();
}

StaticInitCleanupRegistration s_Registration(InitAtStart, ShutdownAtStop, 0);
} // namespace

void InitWebStreams()
{
    List();
}

void ShutdownWebStreams()
{
    WebStreamList& list = List();
    Mutex::AutoLock lock(list.lock);
    for (WebStream* stream = list.first; stream != nullptr; stream = stream->m_Next)
    {
        stream->m_StopRequested = true;
        stream->m_Thread.WaitForExit(true);
    }
    while (list.first != nullptr)
        list.Unlink(*list.first);
}

WebStream::WebStream(const char* cacheName, const uint32_t cacheVersion[4], uint32_t expectedChecksum,
                     WebStreamEntrySink* memorySink)
    : m_CacheName(cacheName != nullptr ? cacheName : ""), m_ExpectedChecksum(expectedChecksum),
      m_MemorySink(memorySink)
{
    for (int i = 0; i < 4; ++i)
        m_CacheVersion[i] = cacheVersion != nullptr ? cacheVersion[i] : 0;
    m_Thread.SetName("WebStreamDecompression");
}

WebStream::~WebStream()
{
    m_StopRequested = true;
    m_Thread.WaitForExit(true);
    // The persistent manager must let go of the files before the file stream deletes them.
    UnloadRegisteredFiles();
    DestroyFileStream();
    Mutex::AutoLock lock(m_QueueLock);
    while (m_QueueFirst != nullptr)
    {
        BufferNode* node = m_QueueFirst;
        m_QueueFirst = node->next;
        ReleaseDownloadBuffer(node->buffer);
        ORVEX_DELETE(node, kMemFile);
    }
    m_QueueLast = nullptr;
    m_QueueLength = 0;
}

WebStream* CreateWebStream(const char* cacheName, const uint32_t cacheVersion[4], uint32_t expectedChecksum,
                           WebStreamEntrySink* memorySink)
{
    WebStream* stream = ORVEX_NEW(WebStream, kMemFile)(cacheName, cacheVersion, expectedChecksum, memorySink);
    stream->m_Thread.Run(WebStream::DecompressionThread, stream, 0, -1);
    WebStreamList& list = List();
    Mutex::AutoLock lock(list.lock);
    list.Append(*stream);
    return stream;
}

void WebStream::Retain()
{
    Mutex::AutoLock lock(List().lock);
    ++m_ReferenceCount;
}

void WebStream::Release()
{
    {
        WebStreamList& list = List();
        Mutex::AutoLock lock(list.lock);
        if (--m_ReferenceCount > 0)
            return;
        list.Unlink(*this);
    }
    ORVEX_DELETE(this, kMemFile);
}

std::string WebStream::GetErrorText()
{
    Mutex::AutoLock lock(m_ErrorLock);
    return m_ErrorText;
}

void WebStream::Fail(const std::string& text)
{
    {
        Mutex::AutoLock lock(m_ErrorLock);
        if (!text.empty() || m_ErrorText.empty())
            m_ErrorText = text;
    }
    m_Failed = true;
}

uint8_t* WebStream::AcquireDownloadBuffer()
{
    while (m_InFlightBuffers.fetch_add(1) + 1 >= kMaxBuffersInFlight + 1)
    {
        m_InFlightBuffers.fetch_sub(1);
        if (m_Failed)
            return nullptr;
        Thread::Sleep(kPollSeconds);
    }
    uint8_t* buffer = CacheDownloadBuffer::Take();
    if (buffer == nullptr)
        m_InFlightBuffers.fetch_sub(1);
    return buffer;
}

void WebStream::ReleaseDownloadBuffer(uint8_t* buffer)
{
    m_InFlightBuffers.fetch_sub(1);
    CacheDownloadBuffer::Give(buffer);
}

void FeedWebStream(WebStream& stream, const uint8_t* bytes, uint32_t length, bool downloadComplete)
{
    if (downloadComplete && !stream.m_HeaderRead)
    {
        // A whole uncompressed container in one call is written right here.
        WebStreamHeader header;
        if (ParseWebStreamHeader(header, bytes, bytes + length) == kWebStreamParseComplete && !header.isCompressed)
        {
            bool queued;
            {
                Mutex::AutoLock lock(stream.m_QueueLock);
                queued = stream.m_QueueFirst != nullptr;
            }
            if (!queued)
            {
                // The thread must not run its own end steps beside these.
                stream.m_ProcessedByFeeder = true;
                stream.m_Thread.WaitForExit(true);
                stream.m_DownloadComplete = true;
                stream.ProcessPiece(bytes, length);
                if (!stream.CheckLength())
                    stream.Finish();
                return;
            }
        }
    }

    while (length > 0)
    {
        WebStream::BufferNode* node = nullptr;
        {
            Mutex::AutoLock lock(stream.m_QueueLock);
            WebStream::BufferNode* last = stream.m_QueueLast;
            if (last != nullptr && last->fill < kWebStreamTransferBufferSize)
            {
                // Take the last node out while it is filled.
                node = last;
                WebStream::BufferNode** link = &stream.m_QueueFirst;
                while (*link != node)
                    link = &(*link)->next;
                *link = nullptr;
                stream.m_QueueLast = nullptr;
                for (WebStream::BufferNode* n = stream.m_QueueFirst; n != nullptr; n = n->next)
                    stream.m_QueueLast = n;
                --stream.m_QueueLength;
            }
        }
        if (node == nullptr)
        {
            uint8_t* buffer = stream.AcquireDownloadBuffer();
            if (buffer == nullptr)
                break;
            node = ORVEX_NEW(WebStream::BufferNode, kMemFile)();
            node->buffer = buffer;
            node->fill = 0;
        }
        uint32_t room = kWebStreamTransferBufferSize - node->fill;
        uint32_t part = length < room ? length : room;
        std::memcpy(node->buffer + node->fill, bytes, part);
        node->fill += part;
        node->next = nullptr;
        bytes += part;
        length -= part;
        Mutex::AutoLock lock(stream.m_QueueLock);
        if (stream.m_QueueLast != nullptr)
            stream.m_QueueLast->next = node;
        else
            stream.m_QueueFirst = node;
        stream.m_QueueLast = node;
        ++stream.m_QueueLength;
    }
    if (downloadComplete)
        stream.m_DownloadComplete = true;
}

void* WebStream::DecompressionThread(void* self)
{
    WebStream& stream = *static_cast<WebStream*>(self);
    bool stopped = false;
    for (;;)
    {
        if (stream.m_StopRequested)
        {
            stopped = true;
            break;
        }
        if (stream.m_ProcessedByFeeder)
            return nullptr;
        bool complete = stream.m_DownloadComplete;
        BufferNode* node = nullptr;
        {
            Mutex::AutoLock lock(stream.m_QueueLock);
            node = stream.m_QueueFirst;
            if (node != nullptr && (complete || node->fill == kWebStreamTransferBufferSize))
            {
                stream.m_QueueFirst = node->next;
                if (stream.m_QueueFirst == nullptr)
                    stream.m_QueueLast = nullptr;
                --stream.m_QueueLength;
            }
            else if (node != nullptr)
                node = nullptr; // only full buffers while the download goes on
            else if (complete)
                break;
        }
        if (node == nullptr)
        {
            Thread::Sleep(kPollSeconds);
            continue;
        }
        bool processed = stream.ProcessPiece(node->buffer, node->fill);
        stream.ReleaseDownloadBuffer(node->buffer);
        ORVEX_DELETE(node, kMemFile);
        if (!processed)
            return nullptr;
    }
    if (stopped)
    {
        if (stream.m_FileStream != nullptr)
            stream.m_FileStream->Abort();
        return nullptr;
    }
    if (!stream.CheckLength())
        stream.Finish();
    return nullptr;
}

bool WebStream::ProcessPiece(const uint8_t* data, uint32_t length)
{
    if (!m_HeaderRead)
    {
        if (ParseWebStreamHeader(m_Header, data, data + length) != kWebStreamParseComplete)
        {
            Fail(kWebStreamHeaderError);
            m_StopRequested = true;
            return false;
        }
        m_HeaderRead = true;
        data += m_Header.headerSize;
        length -= m_Header.headerSize;
    }
    bool created = false;
    if (m_FileStream == nullptr)
    {
        CreateFileStream();
        created = true;
    }
    m_FileStream->Feed(data, length);
    if (m_FileStream->GetErrorText().empty())
    {
        m_ProcessedBytes += length;
        return true;
    }
    if (created && !m_CacheName.empty())
    {
        // The cache could not take it: keep the download in memory instead.
        m_FileStream->Abort();
        DestroyFileStream();
        m_CacheName.clear();
        CreateFileStream();
        m_FileStream->Feed(data, length);
        if (m_FileStream->GetErrorText().empty())
        {
            m_ProcessedBytes += length;
            return true;
        }
    }
    Fail(m_FileStream->GetErrorText());
    m_FileStream->Abort();
    return false;
}

void WebStream::CreateFileStream()
{
    FileStream* made = nullptr;
    bool cached = !m_CacheName.empty();
    if (m_Header.isCompressed)
    {
        if (cached)
            made = ORVEX_NEW(CompressedFileStreamDiskCache, kMemFile)(m_ExpectedChecksum, m_CacheName, m_CacheVersion);
        else
            made = ORVEX_NEW(CompressedFileStreamMemory, kMemFile)(m_ExpectedChecksum, m_MemorySink);
    }
    else
    {
        UncompressedFileStream* raw;
        if (cached)
            raw = ORVEX_NEW(UncompressedFileStreamDiskCache, kMemFile)(m_ExpectedChecksum, m_CacheName, m_CacheVersion);
        else
            raw = ORVEX_NEW(UncompressedFileStream, kMemFile)(m_ExpectedChecksum, m_MemorySink);
        // Wraps like the 32-bit field it is when the header claims less than itself.
        raw->SetExpectedLength(m_Header.completeFileSize - m_Header.headerSize);
        made = raw;
    }
    Mutex::AutoLock lock(List().lock);
    m_FileStream = made;
}

void WebStream::DestroyFileStream()
{
    FileStream* old;
    {
        Mutex::AutoLock lock(List().lock);
        old = m_FileStream;
        m_FileStream = nullptr;
    }
    ORVEX_DELETE(old, kMemFile);
}

bool WebStream::CheckLength()
{
    if (m_Failed)
        return false;
    if (m_FileStream == nullptr)
    {
        // The download ended before its header.
        Fail(kWebStreamHeaderError);
        m_Finished = true;
        return true;
    }
    if (m_FileStream->GetProcessedLength() != m_FileStream->GetExpectedLength())
    {
        Fail(kWebStreamBadLength);
        m_Finished = true;
        m_FileStream->Abort();
        return true;
    }
    return false;
}

void WebStream::Finish()
{
    if (m_FileStream != nullptr)
    {
        m_FileStream->Finish();
        if (!m_FileStream->GetErrorText().empty())
            Fail(m_FileStream->GetErrorText());
    }
    m_Finished = true;
}

bool IsWebStreamReady(WebStream& stream)
{
    if (stream.IsFailed())
        return true;
    if (stream.m_ExpectedChecksum == 0 || stream.IsFinished())
        return stream.IsReady();
    return false;
}

void UpdateWebStreamLevels(WebStream& stream)
{
    Mutex::AutoLock listLock(List().lock);
    FileStream* fileStream = stream.m_FileStream;
    if (stream.IsFailed() || fileStream == nullptr)
        return;
    const WebStreamHeader& header = stream.m_Header;
    int levelCount = static_cast<int>(header.levelEnds.size());
    uint32_t processed = fileStream->GetProcessedLength();
    int candidate = stream.m_AvailableLevels;
    while (candidate < levelCount && processed >= header.levelEnds[candidate].second)
        ++candidate;
    // A container without levels counts as complete once it has been finished.
    bool noLevelsDone = levelCount == 0 && stream.IsFinished();
    if (candidate == stream.m_AvailableLevels && !noLevelsDone)
        return;
    int kind = fileStream->GetKind();
    if ((kind == kCompressedFileStreamDiskCache || kind == kUncompressedFileStreamDiskCache) && !stream.IsFinished())
        return;
    if (stream.m_RegisterFiles)
        stream.RegisterFinishedFiles(*fileStream);
    stream.m_AvailableLevels = candidate;
    if (static_cast<uint32_t>(stream.m_AvailableLevels) >= header.levelsBeforeStreaming)
        stream.m_Ready = true;
    if (stream.m_AvailableLevels >= levelCount)
        List().Unlink(stream);
}

void UpdateActiveWebStreams()
{
    WebStreamList& list = List();
    Mutex::AutoLock lock(list.lock);
    for (WebStream* stream = list.first; stream != nullptr;)
    {
        WebStream* next = stream->m_Next;
        UpdateWebStreamLevels(*stream);
        stream = next;
    }
}

void WaitForWebStream(WebStream& stream)
{
    stream.m_Thread.WaitForExit(true);
    UpdateWebStreamLevels(stream);
}

void WebStream::RegisterFinishedFiles(FileStream& fileStream)
{
    // Lock order: the persistent manager's main lock, then the file stream's entry lock.
    PersistentManager* manager = GetPersistentManager();
    if (manager != nullptr)
        manager->Lock();
    {
        Mutex::AutoLock entryLock(fileStream.GetEntryLock());
        const dynamic_array<WebStreamFileEntry>& entries = fileStream.GetEntries();
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const WebStreamFileEntry& entry = entries[i];
            // Each finished file is taken up once: a file that cannot be opened is not tried
            // (and reported) again at every later level.
            if (entry.finalPath.empty() || m_HandledFiles.count(entry.name) != 0)
                continue;
            if (!IsSerializedFileName(entry.name))
            {
                m_HandledFiles.insert(entry.name);
                GetAssetBundleFileSystem()->AddRedirect(entry.name.c_str(), entry.finalPath.c_str());
                continue;
            }
            // Without a persistent manager nothing can load it; a later update may.
            if (manager == nullptr)
                continue;
            m_HandledFiles.insert(entry.name);
            if (manager->IsStreamLoaded(entry.name))
                m_FilesLoadedElsewhere.push_back(entry.name);
            else if (manager->LoadStreamFromContainer(entry.name, entry.finalPath, kContainerStreamOptions,
                                                      kContainerStreamStart, kContainerStreamEnd))
                m_RegisteredFiles.push_back(entry.name);
        }
    }
    if (manager != nullptr)
        manager->Unlock();
}

std::vector<std::string> WebStream::GetRegisteredFileNames()
{
    Mutex::AutoLock lock(List().lock);
    return m_RegisteredFiles;
}

std::vector<std::string> WebStream::GetFilesLoadedElsewhere()
{
    Mutex::AutoLock lock(List().lock);
    return m_FilesLoadedElsewhere;
}

void WebStream::UnloadRegisteredFiles()
{
    std::vector<std::string> names;
    {
        Mutex::AutoLock lock(List().lock);
        names.swap(m_RegisteredFiles);
    }
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    for (const std::string& name : names)
        manager->UnloadStream(name, true);
}

bool WebStream::GetFirstInMemoryFileName(std::string& name)
{
    Mutex::AutoLock lock(List().lock);
    if (m_FileStream == nullptr)
        return false;
    const int kind = m_FileStream->GetKind();
    if (kind != kCompressedFileStreamMemory && kind != kUncompressedFileStream)
        return false;
    Mutex::AutoLock entryLock(m_FileStream->GetEntryLock());
    if (m_FileStream->GetEntries().empty())
        return false;
    name = m_FileStream->GetEntries()[0].name;
    return true;
}
