#pragma once
// Connects the serialized files on disk with the objects in memory: a process-wide file
// index per path, the files kept open while needed, an instance ID per stored object, the
// reference mapping of the transfer passes, and loading of stored objects.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/Remapper.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

class InstanceIDQueue;
class LoadedObjectQueues;
class SerializedFile;
class TypeTree;
struct LoadProgress;
struct FileIdentifier;

struct StreamEntry
{
    SerializedFile* file = nullptr;
    int64_t highestPathID = 0;
    // Created on first use.
    dynamic_array<int64_t>* exclusions = nullptr;
    // Loaded also when never tried.
    SerializedFileLoadResult loadResult = kSerializedFileLoaded;
    // The file's failure to open has been reported; it is not reported at every retry.
    bool failureReported = false;
};

// Told, once per file, that a file on disk could not be opened, with a message naming the
// file and the cause. Called on the thread that opened it, under the main lock.
typedef void (*UnreadableFileHandler)(const char* message);

class PersistentManager : public PersistentManagerInterface
{
public:
    PersistentManager();
    ~PersistentManager() override;

    virtual int FileIndexFromFileReference(const FileIdentifier& file, bool create) = 0;
    virtual int FileIndexFromPath(const std::string& path, bool create) = 0;
    virtual std::string PathFromFileIndex(int fileIndex) = 0;
    virtual FileIdentifier FileReferenceFromFileIndex(int fileIndex) = 0;

    void Lock() override;
    void Unlock() override;
    // The main lock when it is free (or held by this thread); for threads that must not wait.
    bool TryLock();
    void ReserveInstanceIDRange() override;

    void SetPathRemap(const std::string& path, const std::string& pathToOpen);
    // Without a handler the message is logged as an error.
    void SetUnreadableFileHandler(UnreadableFileHandler handler);
    // Opens the file when it is not open; callers hold the main lock.
    StreamEntry& GetStream(int fileIndex);
    bool LoadStreamFromContainer(const std::string& pathName, const std::string& filePath, uint32_t options,
                                 size_t startOffset, size_t end);
    bool IsStreamLoaded(const std::string& path);
    bool IsContainerStream(const std::string& path);
    void UnloadStream(const std::string& path, bool freeExclusions);
    void UnloadUnusedStreams();
    // Empty only when the file is open.
    std::string GetLoadErrorMessage(const std::string& path);
    // Opens the files and, in turn, every file they refer to, as loads would, so that one
    // that does not open is reported before a load needs it. Files opened only for this are
    // closed again; files that are not there are passed over. False when one did not open.
    bool CheckFilesOpen(const std::vector<std::string>& paths);
    void GetAllFileIDs(const std::string& path, dynamic_array<int64_t>& pathIDs);
    void GetObjectsOfFile(const std::string& path, dynamic_array<int64_t>& pathIDs,
                          dynamic_array<int>& classIDs) override;

    InstanceID InstanceIDFromPathAndLocalID(const std::string& path, int64_t pathID) override;
    bool InstanceIDToFileLocation(InstanceID instanceID, ObjectLocation& location);
    int GetSerializedClassID(InstanceID instanceID);
    bool IsObjectAvailable(InstanceID instanceID) override;
    SerializedFile* GetSerializedFileIfAvailable(int fileIndex, int64_t pathID);
    InstanceID LocalToInstanceID(const LocalObjectReference& reference) override;
    LocalObjectReference InstanceIDToLocal(InstanceID instanceID) override;
    void DetachObjectFromFile(InstanceID instanceID, bool exclude) override;
    // The write side maps into this file; -1 none.
    void SetActiveWriteFileIndex(int fileIndex);

    Object* LoadObject(InstanceID instanceID) override;
    Object* InstanceIDToObjectLocked(InstanceID instanceID) override;
    // Reads the objects (count -1: all the file offers) and integrates them; instance IDs
    // of the objects read (0 where none) go to instanceIDs. True when the file cannot be
    // opened, false after a load.
    bool LoadFileObjects(const std::string& path, const int64_t* pathIDs, dynamic_array<InstanceID>* instanceIDs,
                         int count, bool preallocate, LoadProgress* progress = nullptr);
    // Reads the objects of the list that are neither live nor queued; they wait in the
    // activation queue.
    void LoadObjectsOfList(const InstanceID* instanceIDs, int count, LoadProgress* progress = nullptr);
    void FinishPendingLoads();
    size_t GetQueuedObjectCount();

    // The activation-queue lock, for the main thread's time-sliced integration.
    bool TryLockActivationQueue();
    void LockActivationQueue();
    void UnlockActivationQueue();
    // Appends the instance ID of every queued object (activation-queue lock).
    void CopyQueuedIDs(InstanceIDQueue& queue);
    // Entered with the activation-queue lock held, which it releases in every case: a
    // queued object whose data was read leaves the queue, enters the instance-ID table and
    // gets its after-load operation (mode 3) after the lock is released; else null.
    Object* IntegrateQueuedObject(InstanceID instanceID);
    // Moves the listed queued objects into the queues (activation-queue lock).
    void TakeQueuedObjects(const InstanceID* instanceIDs, int count, LoadedObjectQueues& queues);
    // Reads the object's stored data again into the live object.
    bool ReloadFromDisk(Object& object);

protected:
    // New stream entry and file-index maps for a newly registered index.
    void AddStreamEntry();

private:
    struct QueueEntry
    {
        InstanceID instanceID = 0;
        // Produced, owned by the object model once integrated.
        Object* object = nullptr;
        // The file's, not owned.
        const TypeTree* storedTree = nullptr;
        bool layoutChanged = false;
        // The object's data has been read.
        bool read = false;
        // A read has been started; false for an object only preallocated for a reference.
        bool requested = false;
    };
    struct ActivationQueue;
    // What a queued object was before it was asked for.
    enum QueuedState
    {
        kNewlyQueued,
        kQueuedPreallocated,
        kQueuedBeingRead,
        kQueuedRead,
    };

    void RegisterExternals(int fileIndex);
    void ReportUnreadableFile(StreamEntry& entry, const std::string& pathToOpen);
    void CleanupStream(StreamEntry& entry, bool freeExclusions);
    bool IsExcluded(const StreamEntry& entry, int64_t pathID) const;
    std::string ResolvePathToOpen(const std::string& path) const;
    // The reference mapping within the given file; the caller holds the main lock.
    InstanceID LocalToInstanceIDInFile(const LocalObjectReference& reference, int fileIndex);
    // Under the activation-queue lock: the queued object, or a new one produced and queued.
    Object* ProduceAndQueue(SerializedFile& file, int fileIndex, int64_t pathID, InstanceID instanceID,
                            bool requested, QueuedState* state);
    // A script object among the queued or live objects; nothing is loaded. The caller holds
    // the activation-queue lock.
    Object* FindScriptObject(InstanceID scriptID);
    void MarkRead(InstanceID instanceID, Object& object, const TypeTree* storedTree, bool layoutChanged);
    // Reads a queued object; a partly read object is destroyed and leaves the queue, unless
    // it was preallocated (then it keeps its defaults).
    Object* ReadQueuedObject(SerializedFile& file, int fileIndex, int64_t pathID, InstanceID instanceID,
                             bool persistent);
    Object* ReadObjectFromFile(InstanceID instanceID);
    void LoadPendingObjects();
    // Sets to 0 every ID that is queued or live.
    void ReplaceLoadedIDsByZero(InstanceID* instanceIDs, size_t count);

    // Deques: registering a file's externals appends entries while references to other
    // entries are held.
    std::deque<StreamEntry> m_Streams;
    std::deque<std::map<int, int>> m_GlobalToLocal;
    std::deque<std::map<int, int>> m_LocalToGlobal;
    Remapper m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemap;
    int m_ActiveReadFileIndex = -1;
    int m_ActiveWriteFileIndex = -1;
    std::set<std::string> m_ContainerStreams;
    UnreadableFileHandler m_UnreadableFileHandler = nullptr;
    // Lock order, on every thread: the main lock, then the queue lock, then the object lock
    // (LockObjectCreation); the container lock only inside the main lock. A thread holding
    // a later lock never waits for an earlier one.
    Mutex m_MainLock;
    Mutex m_QueueLock;
    Mutex m_ContainerLock;
    // Owned; keyed by instance ID.
    ActivationQueue* m_ActivationQueue;
};

class PathNamePersistentManager : public PersistentManager
{
public:
    int FileIndexFromFileReference(const FileIdentifier& file, bool create) override;
    int FileIndexFromPath(const std::string& path, bool create) override;
    std::string PathFromFileIndex(int fileIndex) override;
    FileIdentifier FileReferenceFromFileIndex(int fileIndex) override;

private:
    std::map<std::string, int> m_PathToIndex;
    std::vector<std::string> m_Paths;
};

void CreatePersistentManager();
void DestroyPersistentManager();
PersistentManager* GetPersistentManager();
