#include "Runtime/Serialize/PersistentManager.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/DenseIntHashTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/FileSystem/AsyncReadManager.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/InstanceIDQueue.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Serialize/ResourceImageFile.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileDiagnosis.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Serialize/ValueConverters.h"

namespace
{
PersistentManager* gPersistentManager = nullptr;

std::string FormatPath(const char* format, const std::string& path)
{
    const int size = std::snprintf(nullptr, 0, format, path.c_str());
    std::string text(size_t(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, path.c_str());
    return text;
}

class ObjectLock
{
public:
    ObjectLock() { LockObjectCreation(); }
    ~ObjectLock() { UnlockObjectCreation(); }
};

class MainLock
{
public:
    explicit MainLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~MainLock() { m_Mutex.Unlock(); }

private:
    Mutex& m_Mutex;
};
} // namespace

struct PersistentManager::ActivationQueue
{
    DenseIntHashTable<QueueEntry> entries;
};

PersistentManager::PersistentManager() : m_ActivationQueue(ORVEX_NEW(ActivationQueue, kMemSerialization)())
{
    RegisterValueConverters();
}

PersistentManager::~PersistentManager()
{
    for (StreamEntry& entry : m_Streams)
        CleanupStream(entry, true);
    ORVEX_DELETE(m_ActivationQueue, kMemSerialization);
}

void PersistentManager::Lock()
{
    m_MainLock.Lock();
}

void PersistentManager::Unlock()
{
    m_MainLock.Unlock();
}

bool PersistentManager::TryLock()
{
    return m_MainLock.TryLock();
}

void PersistentManager::ReserveInstanceIDRange()
{
    {
        MainLock lock(m_MainLock);
        m_Remapper.RaiseCounter(10000);
    }
    Object::SkipReservedRuntimeIDs();
}

void PersistentManager::AddStreamEntry()
{
    m_Streams.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& pathToOpen)
{
    MainLock lock(m_MainLock);
    const std::string key = ToLowerASCII(path);
    auto at = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), key,
                               [](const std::pair<std::string, std::string>& entry, const std::string& k) {
                                   return ToLowerASCII(entry.first) < k;
                               });
    const bool present = at != m_PathRemap.end() && ToLowerASCII(at->first) == key;
    if (pathToOpen.empty())
    {
        if (present)
            m_PathRemap.erase(at);
        return;
    }
    if (!present)
        m_PathRemap.insert(at, {path, pathToOpen});
}

std::string PersistentManager::ResolvePathToOpen(const std::string& path) const
{
    for (const auto& entry : m_PathRemap)
    {
        if (EqualsIgnoringCaseASCII(entry.first, path))
            return entry.second;
    }
    return PathToAbsolutePath(path.c_str());
}

StreamEntry& PersistentManager::GetStream(int fileIndex)
{
    StreamEntry& entry = m_Streams[size_t(fileIndex)];
    if (entry.file != nullptr)
        return entry;
    const std::string path = PathFromFileIndex(fileIndex);
    if (path.empty())
        return entry;
    const std::string resolved = ResolvePathToOpen(path);
    if (!IsFileCreated(resolved.c_str()))
        return entry;
    uint32_t options = 0;
    if (EqualsIgnoringCaseASCII(path, "library/orvex default resources") ||
        EqualsIgnoringCaseASCII(path, "library/orvex editor resources"))
        options = kSerializedFileIsBuiltinResources;
    SerializedFile* file = CreateSerializedFile();
    CacheReaderBase* reader =
        ORVEX_NEW(FileCacherRead, kMemFile)(resolved.c_str(), kSerializedFileCacheBlockSize);
    // The file takes them over, whether it opens or not.
    ResourceImageSource* images[SerializedFile::kResourceImageGroupCount];
    CreateResourceImagesBeside(resolved, images);
    entry.loadResult = file->Open(reader, images, options, 0, ~size_t(0));
    if (entry.loadResult != kSerializedFileLoaded)
    {
        file->Release();
        ReportUnreadableFile(entry, resolved);
        return entry;
    }
    entry.file = file;
    RegisterExternals(fileIndex);
    return entry;
}

void PersistentManager::SetUnreadableFileHandler(UnreadableFileHandler handler)
{
    MainLock lock(m_MainLock);
    m_UnreadableFileHandler = handler;
}

void PersistentManager::ReportUnreadableFile(StreamEntry& entry, const std::string& pathToOpen)
{
    if (entry.failureReported)
        return;
    entry.failureReported = true;
    const std::string message = "The player data file '" + pathToOpen +
                                "' could not be read: it is " + DescribeUnreadableSerializedFile(pathToOpen);
    if (m_UnreadableFileHandler != nullptr)
        m_UnreadableFileHandler(message.c_str());
    else
        ErrorString(message.c_str());
}

void PersistentManager::RegisterExternals(int fileIndex)
{
    StreamEntry& entry = m_Streams[size_t(fileIndex)];
    entry.highestPathID = std::max(entry.highestPathID, entry.file->GetHighestID());
    const dynamic_array<FileIdentifier>& externals = entry.file->GetExternalRefs();
    for (size_t n = 0; n < externals.size(); ++n)
    {
        const FileIdentifier external = externals[n];
        const int global = FileIndexFromFileReference(external, true);
        m_GlobalToLocal[size_t(fileIndex)][global] = int(n + 1);
        m_LocalToGlobal[size_t(fileIndex)][int(n + 1)] = global;
    }
    m_GlobalToLocal[size_t(fileIndex)][fileIndex] = 0;
    m_LocalToGlobal[size_t(fileIndex)][0] = fileIndex;
}

bool PersistentManager::LoadStreamFromContainer(const std::string& pathName, const std::string& filePath,
                                                uint32_t options, size_t startOffset, size_t end)
{
    MainLock lock(m_MainLock);
    const int fileIndex = FileIndexFromPath(pathName, true);
    if (fileIndex == -1)
        return false;
    StreamEntry& entry = m_Streams[size_t(fileIndex)];
    if (entry.file != nullptr)
    {
        ErrorString("Tryng to load a stream which is already loaded.");
        return false;
    }
    if (!IsFileCreated(filePath.c_str()))
        return false;
    SerializedFile* file = CreateSerializedFile();
    CacheReaderBase* reader =
        ORVEX_NEW(FileCacherRead, kMemFile)(filePath.c_str(), kSerializedFileCacheBlockSize);
    ResourceImageSource* const images[SerializedFile::kResourceImageGroupCount] = {nullptr, nullptr, nullptr};
    entry.loadResult = file->Open(reader, images, options, startOffset, end);
    if (entry.loadResult != kSerializedFileLoaded)
    {
        file->Release();
        return false;
    }
    file->SetIsFromContainer(true);
    entry.file = file;
    RegisterExternals(fileIndex);
    Mutex::AutoLock containerLock(m_ContainerLock);
    m_ContainerStreams.insert(pathName);
    return true;
}

bool PersistentManager::IsStreamLoaded(const std::string& path)
{
    MainLock lock(m_MainLock);
    const int fileIndex = FileIndexFromPath(path, false);
    return fileIndex != -1 && m_Streams[size_t(fileIndex)].file != nullptr;
}

bool PersistentManager::IsContainerStream(const std::string& path)
{
    Mutex::AutoLock containerLock(m_ContainerLock);
    return m_ContainerStreams.count(path) != 0;
}

void PersistentManager::CleanupStream(StreamEntry& entry, bool freeExclusions)
{
    if (freeExclusions && entry.exclusions != nullptr)
    {
        ORVEX_DELETE(entry.exclusions, kMemSerialization);
        entry.exclusions = nullptr;
    }
    if (entry.file != nullptr)
        entry.file->Release();
    entry.file = nullptr;
}

void PersistentManager::UnloadStream(const std::string& path, bool freeExclusions)
{
    MainLock lock(m_MainLock);
    const int fileIndex = FileIndexFromPath(path, false);
    if (fileIndex == -1 || m_Streams[size_t(fileIndex)].file == nullptr)
        return;
    CleanupStream(m_Streams[size_t(fileIndex)], freeExclusions);
    m_GlobalToLocal[size_t(fileIndex)].clear();
    m_LocalToGlobal[size_t(fileIndex)].clear();
    Mutex::AutoLock containerLock(m_ContainerLock);
    m_ContainerStreams.erase(path);
}

void PersistentManager::UnloadUnusedStreams()
{
    MainLock lock(m_MainLock);
    int closed = 0;
    int open = 0;
    for (size_t i = 0; i < m_Streams.size(); ++i)
    {
        StreamEntry& entry = m_Streams[i];
        if (entry.file == nullptr)
            continue;
        const bool excluded = entry.exclusions != nullptr && !entry.exclusions->empty();
        if (entry.file->IsFromContainer() || excluded)
        {
            ++open;
            continue;
        }
        CleanupStream(entry, false);
        m_GlobalToLocal[i].clear();
        m_LocalToGlobal[i].clear();
        ++closed;
    }
    LogPrintf("Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n", closed, open);
}

std::string PersistentManager::GetLoadErrorMessage(const std::string& path)
{
    MainLock lock(m_MainLock);
    const int fileIndex = FileIndexFromPath(path, true);
    if (fileIndex == -1)
        return FormatPath("Unknown error occurred while loading '%s'.", path);
    StreamEntry& entry = GetStream(fileIndex);
    if (entry.loadResult == kSerializedFileVersionTooNew)
        return FormatPath(
            "Failed to load '%s' because its serialized file version is higher than what this version of Orvex "
            "supports.",
            path);
    // A file that could not be opened at all is a failure too, not an empty text.
    if (entry.file == nullptr)
        return FormatPath("Unknown error occurred while loading '%s'.", path);
    return std::string();
}

bool PersistentManager::CheckFilesOpen(const std::vector<std::string>& paths)
{
    MainLock lock(m_MainLock);
    std::vector<int> pending;
    std::set<int> seen;
    for (const std::string& path : paths)
    {
        const int fileIndex = FileIndexFromPath(path, true);
        if (fileIndex != -1 && seen.insert(fileIndex).second)
            pending.push_back(fileIndex);
    }
    std::vector<int> openedHere;
    bool allOpened = true;
    while (!pending.empty())
    {
        const int fileIndex = pending.back();
        pending.pop_back();
        const bool wasOpen = m_Streams[size_t(fileIndex)].file != nullptr;
        const StreamEntry& entry = GetStream(fileIndex);
        if (entry.file == nullptr)
        {
            // A file that is not there leaves the entry as it was: opened or never tried.
            allOpened = allOpened && entry.loadResult == kSerializedFileLoaded;
            continue;
        }
        if (!wasOpen)
            openedHere.push_back(fileIndex);
        for (const auto& local : m_LocalToGlobal[size_t(fileIndex)])
        {
            if (seen.insert(local.second).second)
                pending.push_back(local.second);
        }
    }
    for (const int fileIndex : openedHere)
    {
        CleanupStream(m_Streams[size_t(fileIndex)], false);
        m_GlobalToLocal[size_t(fileIndex)].clear();
        m_LocalToGlobal[size_t(fileIndex)].clear();
    }
    return allOpened;
}

bool PersistentManager::IsExcluded(const StreamEntry& entry, int64_t pathID) const
{
    if (entry.exclusions == nullptr)
        return false;
    return std::find(entry.exclusions->begin(), entry.exclusions->end(), pathID) != entry.exclusions->end();
}

void PersistentManager::GetAllFileIDs(const std::string& path, dynamic_array<int64_t>& pathIDs)
{
    MainLock lock(m_MainLock);
    const int fileIndex = FileIndexFromPath(path, true);
    if (fileIndex == -1)
        return;
    StreamEntry& entry = GetStream(fileIndex);
    if (entry.file == nullptr)
        return;
    dynamic_array<int64_t> all(kMemTempAlloc);
    entry.file->GetAllFileIDs(all);
    pathIDs.reserve(pathIDs.size() + all.size());
    for (int64_t pathID : all)
    {
        if (!IsExcluded(entry, pathID))
            pathIDs.push_back(pathID);
    }
}

void PersistentManager::GetObjectsOfFile(const std::string& path, dynamic_array<int64_t>& pathIDs,
                                         dynamic_array<int>& classIDs)
{
    MainLock lock(m_MainLock);
    const size_t first = pathIDs.size();
    GetAllFileIDs(path, pathIDs);
    if (pathIDs.size() == first)
        return;
    SerializedFile* file = m_Streams[size_t(FileIndexFromPath(path, false))].file;
    for (size_t i = first; i < pathIDs.size(); ++i)
        classIDs.push_back(file->GetClassID(pathIDs[i]));
}

InstanceID PersistentManager::InstanceIDFromPathAndLocalID(const std::string& path, int64_t pathID)
{
    MainLock lock(m_MainLock);
    ObjectLocation location;
    location.fileIndex = FileIndexFromPath(path, true);
    location.pathID = pathID;
    return m_Remapper.LocationToInstanceID(location);
}

bool PersistentManager::InstanceIDToFileLocation(InstanceID instanceID, ObjectLocation& location)
{
    MainLock lock(m_MainLock);
    return m_Remapper.InstanceIDToLocation(instanceID, location);
}

SerializedFile* PersistentManager::GetSerializedFileIfAvailable(int fileIndex, int64_t pathID)
{
    if (fileIndex < 0 || size_t(fileIndex) >= m_Streams.size())
        return nullptr;
    StreamEntry& entry = GetStream(fileIndex);
    if (entry.file == nullptr || !entry.file->IsAvailable(pathID) || IsExcluded(entry, pathID))
        return nullptr;
    return entry.file;
}

int PersistentManager::GetSerializedClassID(InstanceID instanceID)
{
    MainLock lock(m_MainLock);
    ObjectLocation location;
    if (!m_Remapper.InstanceIDToLocation(instanceID, location))
        return -1;
    SerializedFile* file = GetSerializedFileIfAvailable(location.fileIndex, location.pathID);
    return file != nullptr ? file->GetClassID(location.pathID) : -1;
}

bool PersistentManager::IsObjectAvailable(InstanceID instanceID)
{
    const int classID = GetSerializedClassID(instanceID);
    if (classID == -1)
        return false;
    const RTTI* rtti = Object::ClassIDToRTTI(classID);
    return rtti != nullptr && !rtti->isAbstract;
}

InstanceID PersistentManager::LocalToInstanceID(const LocalObjectReference& reference)
{
    if (reference.localIdentifierInFile == 0)
        return 0;
    MainLock lock(m_MainLock);
    return LocalToInstanceIDInFile(reference, m_ActiveReadFileIndex);
}

InstanceID PersistentManager::LocalToInstanceIDInFile(const LocalObjectReference& reference, int fileIndex)
{
    if (reference.localIdentifierInFile == 0 || fileIndex < 0 || size_t(fileIndex) >= m_LocalToGlobal.size())
        return 0;
    const std::map<int, int>& localToGlobal = m_LocalToGlobal[size_t(fileIndex)];
    auto found = localToGlobal.find(reference.localSerializedFileIndex);
    if (found == localToGlobal.end())
        return 0;
    ObjectLocation location;
    location.fileIndex = found->second;
    location.pathID = reference.localIdentifierInFile;
    return m_Remapper.LocationToInstanceID(location);
}

void PersistentManager::SetActiveWriteFileIndex(int fileIndex)
{
    MainLock lock(m_MainLock);
    m_ActiveWriteFileIndex = fileIndex;
}

LocalObjectReference PersistentManager::InstanceIDToLocal(InstanceID instanceID)
{
    LocalObjectReference reference;
    if (instanceID == 0)
        return reference;
    MainLock lock(m_MainLock);
    ObjectLocation location;
    if (!m_Remapper.InstanceIDToLocation(instanceID, location))
        return reference;
    const int w = m_ActiveWriteFileIndex;
    // No file is being written: there is no external table to map into.
    if (w < 0 || size_t(w) >= m_Streams.size() || m_Streams[size_t(w)].file == nullptr)
        return reference;
    std::map<int, int>& globalToLocal = m_GlobalToLocal[size_t(w)];
    auto found = globalToLocal.find(location.fileIndex);
    if (found != globalToLocal.end())
    {
        reference.localSerializedFileIndex = found->second;
        reference.localIdentifierInFile = location.pathID;
        return reference;
    }
    SerializedFile& file = *m_Streams[size_t(w)].file;
    file.AddExternalRef(FileReferenceFromFileIndex(location.fileIndex));
    const int local = int(file.GetExternalRefs().size());
    globalToLocal[location.fileIndex] = local;
    m_LocalToGlobal[size_t(w)][local] = location.fileIndex;
    reference.localSerializedFileIndex = local;
    reference.localIdentifierInFile = location.pathID;
    return reference;
}

void PersistentManager::DetachObjectFromFile(InstanceID instanceID, bool exclude)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    MainLock lock(m_MainLock);
    ObjectLocation location;
    if (exclude && m_Remapper.InstanceIDToLocation(instanceID, location) && location.fileIndex >= 0 &&
        size_t(location.fileIndex) < m_Streams.size())
    {
        StreamEntry& entry = GetStream(location.fileIndex);
        if (entry.file != nullptr)
        {
            if (entry.exclusions == nullptr)
                entry.exclusions = ORVEX_NEW(dynamic_array<int64_t>, kMemSerialization)(kMemSerialization);
            entry.exclusions->push_back(location.pathID);
        }
    }
    m_Remapper.Remove(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

// Loading.

Object* PersistentManager::FindScriptObject(InstanceID scriptID)
{
    if (scriptID == 0)
        return nullptr;
    Object* script = nullptr;
    if (const QueueEntry* queued = m_ActivationQueue->entries.Find(scriptID))
        script = queued->object;
    else
    {
        ObjectLock objectLock;
        script = Object::IDToPointer(scriptID);
    }
    return script != nullptr && script->IsDerivedFrom(ClassID(MonoScript)) ? script : nullptr;
}

Object* PersistentManager::ProduceAndQueue(SerializedFile& file, int fileIndex, int64_t pathID, InstanceID instanceID,
                                           bool requested, QueuedState* state)
{
    Mutex::AutoLock queueLock(m_QueueLock);
    if (QueueEntry* queued = m_ActivationQueue->entries.Find(instanceID))
    {
        if (state != nullptr)
            *state = queued->read ? kQueuedRead : (queued->requested ? kQueuedBeingRead : kQueuedPreallocated);
        if (requested)
            queued->requested = true;
        return queued->object;
    }
    int classID = -1;
    LocalObjectReference script;
    MemoryLabel label = kMemBaseObject;
    if (!file.GetProduceData(pathID, classID, script, label))
        return nullptr;
    Object* object = Object::Produce(classID, instanceID, label, ObjectCreationMode::FromNonMainThread);
    if (object == nullptr)
    {
        const std::string message = "Could not produce class with ID " + std::to_string(classID);
        ErrorString(message.c_str());
        return nullptr;
    }
    if (script.localIdentifierInFile != 0 && IsDerivedFromClassID(classID, ClassID(MonoBehaviour)))
    {
        // The script is looked up, never loaded for this: loading it here would read a
        // second object in the middle of producing the first.
        const InstanceID scriptID = LocalToInstanceIDInFile(script, fileIndex);
        Object* scriptObject = FindScriptObject(scriptID);
        // Without a scripting host there is no script class to bind to.
        if (ScriptingObjectInterface* scripting = GetScriptingObjectInterface())
            scripting->BindScriptComponentToScript(*object, scriptID, scriptObject);
    }
    QueueEntry entry;
    entry.instanceID = instanceID;
    entry.object = object;
    entry.requested = requested;
    m_ActivationQueue->entries.Insert(instanceID, entry);
    if (state != nullptr)
        *state = kNewlyQueued;
    return object;
}

void PersistentManager::MarkRead(InstanceID instanceID, Object& object, const TypeTree* storedTree, bool layoutChanged)
{
    Mutex::AutoLock queueLock(m_QueueLock);
    object.LoadHook();
    if (QueueEntry* entry = m_ActivationQueue->entries.Find(instanceID))
    {
        entry->storedTree = storedTree;
        entry->layoutChanged = layoutChanged;
        entry->read = true;
    }
}

Object* PersistentManager::ReadQueuedObject(SerializedFile& file, int fileIndex, int64_t pathID,
                                            InstanceID instanceID, bool persistent)
{
    QueuedState state = kNewlyQueued;
    Object* object = ProduceAndQueue(file, fileIndex, pathID, instanceID, true, &state);
    if (object == nullptr)
        return nullptr;
    if (state == kQueuedRead || state == kQueuedBeingRead)
        return object;
    const int previous = m_ActiveReadFileIndex;
    m_ActiveReadFileIndex = fileIndex;
    const TypeTree* storedTree = nullptr;
    bool layoutChanged = false;
    const bool whole =
        file.ReadObject(pathID, ObjectCreationMode::FromNonMainThread, persistent, &storedTree, &layoutChanged, *object);
    m_ActiveReadFileIndex = previous;
    if (!whole)
    {
        if (state == kQueuedPreallocated)
        {
            // A preallocated object may already be held by the objects that referred to
            // it: freeing it would leave them a dangling pointer. It keeps its defaults.
            object->Reset();
            MarkRead(instanceID, *object, storedTree, layoutChanged);
            return object;
        }
        // A partly read object must not pass for its stored version: it never enters the
        // object model.
        Mutex::AutoLock queueLock(m_QueueLock);
        m_ActivationQueue->entries.Erase(instanceID);
        Object::DestroyWithoutUnpersist(object);
        return nullptr;
    }
    MarkRead(instanceID, *object, storedTree, layoutChanged);
    return object;
}

Object* PersistentManager::ReadObjectFromFile(InstanceID instanceID)
{
    {
        Mutex::AutoLock queueLock(m_QueueLock);
        const QueueEntry* queued = m_ActivationQueue->entries.Find(instanceID);
        if (queued != nullptr && queued->requested)
            return queued->object;
    }
    ObjectLocation location;
    if (!m_Remapper.InstanceIDToLocation(instanceID, location))
        return nullptr;
    SerializedFile* file = GetSerializedFileIfAvailable(location.fileIndex, location.pathID);
    if (file == nullptr)
        return nullptr;
    const bool persistent = !m_Remapper.IsInWindow(location.fileIndex, location.pathID);
    return ReadQueuedObject(*file, location.fileIndex, location.pathID, instanceID, persistent);
}

Object* PersistentManager::LoadObject(InstanceID instanceID)
{
    {
        // A live object is never read a second time under its ID.
        ObjectLock objectLock;
        if (Object* live = Object::IDToPointer(instanceID))
            return live;
    }
    LockActivationQueue();
    if (Object* integrated = IntegrateQueuedObject(instanceID))
        return integrated;
    MainLock lock(m_MainLock);
    if (m_ActiveReadFileIndex != -1)
    {
        ErrorString("Recursive Serialization is not supported. You can't dereference a PPtr while loading. "
                    "(Constructors of script classes may not load objects either: move such loading to the "
                    "script's OnEnable callback. See the stack trace below.)");
        return nullptr;
    }
    Object* object = ReadObjectFromFile(instanceID);
    if (object != nullptr)
        FinishPendingLoads();
    return object;
}

Object* PersistentManager::InstanceIDToObjectLocked(InstanceID instanceID)
{
    // The main lock first, as everywhere else: a loading thread holds it while it takes the
    // queue lock.
    MainLock lock(m_MainLock);
    Mutex::AutoLock queueLock(m_QueueLock);
    {
        ObjectLock objectLock;
        if (Object* live = Object::IDToPointer(instanceID))
            return live;
    }
    if (const QueueEntry* queued = m_ActivationQueue->entries.Find(instanceID))
        return queued->object;
    ObjectLocation location;
    if (!m_Remapper.InstanceIDToLocation(instanceID, location))
        return nullptr;
    SerializedFile* file = GetSerializedFileIfAvailable(location.fileIndex, location.pathID);
    if (file == nullptr)
        return nullptr;
    return ProduceAndQueue(*file, location.fileIndex, location.pathID, instanceID, false, nullptr);
}

void PersistentManager::LoadPendingObjects()
{
    for (;;)
    {
        dynamic_array<InstanceID> pending(kMemTempAlloc);
        {
            Mutex::AutoLock queueLock(m_QueueLock);
            for (const auto& entry : m_ActivationQueue->entries)
            {
                if (!entry.second.requested)
                    pending.push_back(entry.first);
            }
        }
        if (pending.empty())
            return;
        for (InstanceID id : pending)
        {
            if (ReadObjectFromFile(id) != nullptr)
                continue;
            // Its file or location went away since it was preallocated. Objects that referred
            // to it may hold it, so it is kept with its defaults rather than read forever.
            Mutex::AutoLock queueLock(m_QueueLock);
            if (QueueEntry* entry = m_ActivationQueue->entries.Find(id))
            {
                if (!entry->requested)
                {
                    entry->requested = true;
                    entry->read = true;
                }
            }
        }
    }
}

void PersistentManager::FinishPendingLoads()
{
    MainLock lock(m_MainLock);
    for (;;)
    {
        LoadPendingObjects();
        LoadedObjectQueues queues(kMemSerialization);
        {
            Mutex::AutoLock queueLock(m_QueueLock);
            if (m_ActivationQueue->entries.Size() == 0)
                return;
            queues.Reserve(m_ActivationQueue->entries.Size());
            for (auto& entry : m_ActivationQueue->entries)
                queues.Add(*entry.second.object);
            m_ActivationQueue->entries = DenseIntHashTable<QueueEntry>();
        }
        queues.RegisterInstanceIDs();
        queues.AwakeAllSortedByInstanceID();
        queues.FreeAll();
    }
}

size_t PersistentManager::GetQueuedObjectCount()
{
    Mutex::AutoLock queueLock(m_QueueLock);
    return m_ActivationQueue->entries.Size();
}

void PersistentManager::ReplaceLoadedIDsByZero(InstanceID* instanceIDs, size_t count)
{
    Mutex::AutoLock queueLock(m_QueueLock);
    for (size_t i = 0; i < count; ++i)
    {
        if (m_ActivationQueue->entries.Find(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
    ObjectLock objectLock;
    Object::DeleteLoadedIDs(instanceIDs, int(count));
}

bool PersistentManager::LoadFileObjects(const std::string& path, const int64_t* pathIDs,
                                        dynamic_array<InstanceID>* instanceIDs, int count, bool preallocate,
                                        LoadProgress* progress)
{
    MainLock lock(m_MainLock);
    const int fileIndex = FileIndexFromPath(path, true);
    if (fileIndex == -1)
        return true;
    StreamEntry& entry = GetStream(fileIndex);
    if (entry.file == nullptr)
        return true;
    SerializedFile& file = *entry.file;
    // Kept while its objects are read, whatever unloads the stream meanwhile.
    file.Retain();

    dynamic_array<int64_t> ids(kMemTempAlloc);
    if (count == -1)
    {
        GetAllFileIDs(path, ids);
        if (progress != nullptr)
            progress->total += float(ids.size());
    }
    else if (pathIDs != nullptr)
    {
        for (int i = 0; i < count; ++i)
            ids.push_back(pathIDs[i]);
    }

    dynamic_array<InstanceID> objectIDs(kMemTempAlloc);
    objectIDs.resize(ids.size(), 0);
    if (preallocate)
    {
        int64_t highest = 0;
        for (int64_t pathID : ids)
            highest = std::max(highest, pathID);
        m_Remapper.OpenWindow(fileIndex, highest);
    }
    if (!preallocate)
        m_Remapper.Reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
    {
        ObjectLocation location;
        location.fileIndex = fileIndex;
        location.pathID = ids[i];
        objectIDs[i] = m_Remapper.LocationToInstanceID(location);
    }
    if (!preallocate)
        ReplaceLoadedIDsByZero(objectIDs.data(), objectIDs.size());
    {
        // Room for every object at once rather than rehashing the queue as it fills.
        Mutex::AutoLock queueLock(m_QueueLock);
        m_ActivationQueue->entries.Grow(ids.size());
    }

    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (progress != nullptr)
            progress->Advance();
        if (objectIDs[i] == 0)
            continue;
        const bool persistent = !m_Remapper.IsInWindow(fileIndex, ids[i]);
        Object* object = ReadQueuedObject(file, fileIndex, ids[i], objectIDs[i], persistent);
        if (object == nullptr)
        {
            objectIDs[i] = 0;
            continue;
        }
        if (progress != nullptr && progress->callback != nullptr)
            progress->callback(*object, progress->userData);
    }
    LoadPendingObjects();
    if (preallocate)
        m_Remapper.CloseWindow();
    file.Release();
    if (instanceIDs != nullptr)
    {
        instanceIDs->clear();
        if (instanceIDs->resize_uninitialized(objectIDs.size()) && !objectIDs.empty())
            std::memcpy(instanceIDs->data(), objectIDs.data(), objectIDs.size() * sizeof(InstanceID));
    }
    return false;
}

void PersistentManager::LoadObjectsOfList(const InstanceID* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0 || instanceIDs == nullptr)
        return;
    MainLock lock(m_MainLock);
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    if (!ids.resize_uninitialized(size_t(count)))
        return;
    std::memcpy(ids.data(), instanceIDs, size_t(count) * sizeof(InstanceID));
    ReplaceLoadedIDsByZero(ids.data(), ids.size());
    for (InstanceID id : ids)
    {
        if (progress != nullptr)
            progress->Advance();
        if (id == 0)
            continue;
        Object* object = ReadObjectFromFile(id);
        if (object != nullptr && progress != nullptr && progress->callback != nullptr)
            progress->callback(*object, progress->userData);
    }
    LoadPendingObjects();
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    MainLock lock(m_MainLock);
    ObjectLocation location;
    if (!m_Remapper.InstanceIDToLocation(object.GetInstanceID(), location))
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = GetSerializedFileIfAvailable(location.fileIndex, location.pathID);
    if (file == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    const int previous = m_ActiveReadFileIndex;
    m_ActiveReadFileIndex = location.fileIndex;
    const TypeTree* storedTree = nullptr;
    bool layoutChanged = false;
    const bool whole = file->ReadObject(location.pathID, ObjectCreationMode::FromNonMainThread, true, &storedTree,
                                        &layoutChanged, object);
    object.LoadHook();
    m_ActiveReadFileIndex = previous;
    object.AfterLoad(AfterLoadMode::LoadedFromFile);
    FinishPendingLoads();
    return whole;
}

// Activation queue.

bool PersistentManager::TryLockActivationQueue()
{
    return m_QueueLock.TryLock();
}

void PersistentManager::LockActivationQueue()
{
    m_QueueLock.Lock();
}

void PersistentManager::UnlockActivationQueue()
{
    m_QueueLock.Unlock();
}

void PersistentManager::CopyQueuedIDs(InstanceIDQueue& queue)
{
    Mutex::AutoLock queueLock(m_QueueLock);
    for (const auto& entry : m_ActivationQueue->entries)
        queue.Push(entry.first);
}

Object* PersistentManager::IntegrateQueuedObject(InstanceID instanceID)
{
    const QueueEntry* queued = m_ActivationQueue->entries.Find(instanceID);
    // Gone (integrated already, or never queued) or not read yet: nothing to integrate.
    if (queued == nullptr || !queued->read)
    {
        m_QueueLock.Unlock();
        return nullptr;
    }
    Object* object = queued->object;
    m_ActivationQueue->entries.Erase(instanceID);
    Object::RegisterInstanceID(object);
    m_QueueLock.Unlock();
    // After the lock: after-load code may load further objects.
    object->AfterLoad(AfterLoadMode::LoadedFromFile);
    return object;
}

void PersistentManager::TakeQueuedObjects(const InstanceID* instanceIDs, int count, LoadedObjectQueues& queues)
{
    Mutex::AutoLock queueLock(m_QueueLock);
    for (int i = 0; i < count; ++i)
    {
        const QueueEntry* queued = m_ActivationQueue->entries.Find(instanceIDs[i]);
        // An object whose data is not read yet stays for the pending loads: integrated now
        // it would enter the object model empty.
        if (queued == nullptr || !queued->read)
            continue;
        queues.Add(*queued->object);
        m_ActivationQueue->entries.Erase(instanceIDs[i]);
    }
}

// Path table.

int PathNamePersistentManager::FileIndexFromPath(const std::string& path, bool create)
{
    const std::string key = ToLowerASCII(path);
    auto found = m_PathToIndex.find(key);
    if (found != m_PathToIndex.end())
        return found->second;
    if (!create)
        return -1;
    const int index = int(m_Paths.size());
    m_PathToIndex.emplace(key, index);
    m_Paths.push_back(path);
    AddStreamEntry();
    return index;
}

int PathNamePersistentManager::FileIndexFromFileReference(const FileIdentifier& file, bool create)
{
    return FileIndexFromPath(file.pathName, create);
}

std::string PathNamePersistentManager::PathFromFileIndex(int fileIndex)
{
    if (fileIndex < 0 || size_t(fileIndex) >= m_Paths.size())
        return std::string();
    return m_Paths[size_t(fileIndex)];
}

FileIdentifier PathNamePersistentManager::FileReferenceFromFileIndex(int fileIndex)
{
    FileIdentifier file;
    file.pathName = PathFromFileIndex(fileIndex);
    return file;
}

// Global instance.

void CreatePersistentManager()
{
    if (gPersistentManager != nullptr)
        return;
    gPersistentManager = ORVEX_NEW(PathNamePersistentManager, kMemSerialization)();
    SetPersistentManagerInterface(gPersistentManager);
}

void DestroyPersistentManager()
{
    if (gPersistentManager != nullptr)
    {
        SetPersistentManagerInterface(nullptr);
        PersistentManager* manager = gPersistentManager;
        gPersistentManager = nullptr;
        ORVEX_DELETE(manager, kMemSerialization);
    }
    DestroyAsyncReadManager();
}

PersistentManager* GetPersistentManager()
{
    return gPersistentManager;
}
