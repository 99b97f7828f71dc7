#pragma once
// Turns the bytes of a web-stream container, as they arrive from a download, into contained
// files: the bytes wait in transfer buffers for the stream's own "WebStreamDecompression"
// thread, which reads the header and decodes through a file stream. Once a frame the active
// streams count their available levels.
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"

class FileStream;
class WebStreamEntrySink;

class WebStream
{
public:
    // Use CreateWebStream; the last Release destroys it.
    WebStream(const char* cacheName, const uint32_t cacheVersion[4], uint32_t expectedChecksum,
              WebStreamEntrySink* memorySink);
    ~WebStream();
    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

    void Retain();
    void Release();

    bool IsHeaderRead() const { return m_HeaderRead.load(); }
    bool IsReady() const { return m_Ready.load(); }
    bool IsFinished() const { return m_Finished.load(); }
    bool IsFailed() const { return m_Failed.load(); }
    std::string GetErrorText();
    // Valid once the header was read.
    const WebStreamHeader& GetHeader() const { return m_Header; }
    int GetAvailableLevelCount() const { return m_AvailableLevels; }
    uint32_t GetProcessedByteCount() const { return m_ProcessedBytes.load(); }
    // Under the web-stream list lock; null until the first piece was processed.
    FileStream* GetFileStream() const { return m_FileStream; }
    // In the active list (until all levels are available, the last release or shutdown).
    bool IsActive() const { return m_Linked; }
    bool RegistersFiles() const { return m_RegisterFiles; }
    // Set before the first frame update for streams whose files are to be loadable (a
    // download that may be a bundle): finished contained files of in-memory streams are then
    // opened in the persistent manager (serialized files, under their names) or redirected
    // in the archive file system (the others) by the frame update.
    void SetRegisterFiles(bool registerFiles) { m_RegisterFiles = registerFiles; }
    // Names of the serialized files this stream opened in the persistent manager, in the
    // order they were opened.
    std::vector<std::string> GetRegisteredFileNames();
    // Names of finished serialized files that were not opened because the persistent manager
    // already had a stream of that name (another bundle holds the same files).
    std::vector<std::string> GetFilesLoadedElsewhere();
    // Closes the registered files in the persistent manager and forgets them; the stream's
    // destruction does it for those still registered.
    void UnloadRegisteredFiles();
    // The name of the first contained file when the file stream keeps its files in memory.
    bool GetFirstInMemoryFileName(std::string& name);
    bool HasCacheName() const { return !m_CacheName.empty(); }
    void SetThreadPriority(int priority) { m_Thread.SetPriority(priority); }

private:
    friend WebStream* CreateWebStream(const char*, const uint32_t[4], uint32_t, WebStreamEntrySink*);
    friend void FeedWebStream(WebStream&, const uint8_t*, uint32_t, bool);
    friend void UpdateWebStreamLevels(WebStream&);
    friend void UpdateActiveWebStreams();
    friend void WaitForWebStream(WebStream&);
    friend void ShutdownWebStreams();
    friend bool IsWebStreamReady(WebStream&);
    friend struct WebStreamList;

    struct BufferNode;

    static void* DecompressionThread(void* self);
    uint8_t* AcquireDownloadBuffer();
    void ReleaseDownloadBuffer(uint8_t* buffer);
    bool ProcessPiece(const uint8_t* data, uint32_t length);
    void CreateFileStream();
    void DestroyFileStream();
    bool CheckLength();
    void Finish();
    void Fail(const std::string& text);
    // The in-memory part of the frame update; the caller holds the list lock.
    void RegisterFinishedFiles(FileStream& fileStream);

    WebStream* m_Previous = nullptr;
    WebStream* m_Next = nullptr;
    bool m_Linked = false;
    std::atomic<int> m_InFlightBuffers{0};
    std::string m_CacheName;
    uint32_t m_CacheVersion[4];
    int m_AvailableLevels = 0;
    int m_ReferenceCount = 0;
    std::atomic<uint32_t> m_ProcessedBytes{0};
    uint32_t m_ExpectedChecksum;
    bool m_RegisterFiles = false;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderRead{false};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    // The whole container was processed by the feeding call; the thread has nothing to do.
    std::atomic<bool> m_ProcessedByFeeder{false};
    std::string m_ErrorText;
    Mutex m_ErrorLock;
    WebStreamHeader m_Header;
    Thread m_Thread;
    FileStream* m_FileStream = nullptr;
    WebStreamEntrySink* m_MemorySink;
    // Under the list lock: what the frame update did with the finished files.
    std::vector<std::string> m_RegisteredFiles;
    std::vector<std::string> m_FilesLoadedElsewhere;
    std::set<std::string> m_HandledFiles;
    BufferNode* m_QueueFirst = nullptr;
    BufferNode* m_QueueLast = nullptr;
    int m_QueueLength = 0;
    Mutex m_QueueLock;
};

// Starts the stream's thread and puts it in the active list; the caller takes one reference.
// With a cache name the contained files go into the download cache, else to memorySink (not
// owned; it must outlive the stream), or into "mem:/" when memorySink is null.
WebStream* CreateWebStream(const char* cacheName, const uint32_t cacheVersion[4], uint32_t expectedChecksum,
                           WebStreamEntrySink* memorySink);
// Newly downloaded bytes; the last call has downloadComplete set.
void FeedWebStream(WebStream& stream, const uint8_t* bytes, uint32_t length, bool downloadComplete);
// The download's done test: failed, or ready (and, with a checksum, finished).
bool IsWebStreamReady(WebStream& stream);
void UpdateWebStreamLevels(WebStream& stream);
// Once a frame, early.
void UpdateActiveWebStreams();
// Waits for the thread to end by itself, then updates the levels once.
void WaitForWebStream(WebStream& stream);
void InitWebStreams();
void ShutdownWebStreams();
