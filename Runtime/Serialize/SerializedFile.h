#pragma once
// The reader of one serialized file: header, metadata (engine version, build target,
// stored types with their type trees, object table, script references, external files)
// and the byte range of every object, read into already produced objects through the
// stream-read passes. The bytes come from any CacheReaderBase (a file cacher, or memory).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/BaseClasses/LocalObjectReference.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

class CacheReaderBase;
class Object;
class ResourceImageSource;
class TypeTree;

// An entry of a file's external file table.
struct FileIdentifier
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};

// The layout-tolerant read of one object whose stored type tree differs from the running
// engine's: reads [start, start + size) of the cacher into the object, guided by the
// stored tree, with the transfer flags; answers the bytes consumed.
typedef size_t (*TolerantObjectReadFunction)(Object& object, const TypeTree& storedTree, CacheReaderBase& cacher,
                                             size_t start, size_t size, uint32_t flags);

class SerializedFile
{
public:
    enum { kResourceImageGroupCount = 3 };

    struct ObjectInfo
    {
        int64_t pathID;
        // Counted from the serialized file's start (the data offset already added).
        uint32_t byteStart;
        uint32_t byteSize;
        int32_t typeID;
        int16_t classID;
        int16_t scriptTypeIndex;
        uint8_t stripped;
    };

    struct Type
    {
        uint32_t scriptID[4] = {0, 0, 0, 0};
        uint32_t typeHash[4] = {0, 0, 0, 0};
        // Owned; null when the file stores no tree for the type.
        TypeTree* typeTree = nullptr;
        // -1 not compared yet, 0 same layout as the running engine, 1 different.
        int comparison = -1;
    };

    SerializedFile();

    // Takes over the reader and the resource images (groups "resG", "res", "resS"; each may
    // be null). The readable data is [startOffset, end) of the reader; end -1 is the
    // reader's length. Answers 0 opened, 1 format version newer than 15, -1 any other failure
    // (a null reader as well).
    SerializedFileLoadResult Open(CacheReaderBase* reader,
                                  ResourceImageSource* const resourceImages[kResourceImageGroupCount],
                                  uint32_t options, size_t startOffset = 0, size_t end = ~size_t(0));
    SerializedFileLoadResult ReadHeader();

    bool IsAvailable(int64_t pathID) const;
    // The caller has checked availability; -1 otherwise.
    int GetClassID(int64_t pathID) const;
    // The stored tree of the object's type; null when the object or its tree is missing.
    const TypeTree* GetTypeTree(int64_t pathID) const;
    bool GetProduceData(int64_t pathID, int& classID, LocalObjectReference& script, MemoryLabel& label) const;
    // Path IDs, in table order, of the objects whose class can be produced.
    void GetAllFileIDs(dynamic_array<int64_t>& pathIDs) const;
    int64_t GetHighestID() const;

    // Reads the object's stored data into the object the caller produced. Answers false
    // (reported) when the object is not in the file or its data could not be read whole.
    bool ReadObject(int64_t pathID, ObjectCreationMode mode, bool isPersistent, const TypeTree** storedTypeTree,
                    bool* layoutChanged, Object& object);

    // Drops one reference; the last destroys the file.
    void Release();
    void Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }

    const dynamic_array<ObjectInfo>& GetObjects() const { return m_Objects; }
    const std::map<int32_t, Type>& GetTypes() const { return m_Types; }
    const dynamic_array<LocalObjectReference>& GetScriptReferences() const { return m_ScriptReferences; }
    const dynamic_array<FileIdentifier>& GetExternalRefs() const { return m_Externals; }
    // The write side of the reference mapping appends files it refers to.
    bool AddExternalRef(const FileIdentifier& file) { return m_Externals.push_back(file); }

    uint32_t GetFormatVersion() const { return m_FormatVersion; }
    const std::string& GetEngineVersion() const { return m_EngineVersion; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    bool IsSwapped() const { return m_IsSwapped != 0; }
    uint32_t GetOptions() const { return m_Options; }
    bool HasTypeTrees() const { return m_HasTypeTrees != 0; }
    MemoryLabel GetMemoryLabel() const { return m_MemoryLabel; }
    bool IsFromContainer() const { return m_IsFromContainer != 0; }
    void SetIsFromContainer(bool fromContainer) { m_IsFromContainer = fromContainer; }
    CacheReaderBase* GetReader() const { return m_Reader; }
    ResourceImageSource* GetResourceImage(int group) const;

    // The reader used for objects whose stored layout differs; none until installed (the
    // serialization library's registration installs ReadObjectLayoutTolerant).
    static void SetTolerantObjectReadFunction(TolerantObjectReadFunction function);
    static TolerantObjectReadFunction GetTolerantObjectReadFunction();

private:
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    template <bool kSwap>
    bool ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, size_t length,
                      uint32_t objectLimit);
    bool ExtractScripts();
    void FixClassIDs();
    const ObjectInfo* FindObject(int64_t pathID) const;
    std::string GetPathName() const;
    void ReportCorruption(const char* what, int64_t count, size_t available) const;

    std::map<int32_t, Type> m_Types;
    uint32_t m_StartOffset;
    uint32_t m_End;
    dynamic_array<ObjectInfo> m_Objects;
    uint8_t m_IsSwapped;
    uint8_t m_IsFromContainer;
    uint32_t m_Options;
    uint8_t m_HasTypeTrees;
    int32_t m_TargetPlatform;
    MemoryLabel m_MemoryLabel;
    dynamic_array<LocalObjectReference> m_ScriptReferences;
    dynamic_array<FileIdentifier> m_Externals;
    CacheReaderBase* m_Reader;
    ResourceImageSource* m_ResourceImages[kResourceImageGroupCount];
    std::atomic<int32_t> m_RefCount;
    uint32_t m_FormatVersion;
    std::string m_EngineVersion;
};

// Creates an empty file (reference count 1) under kMemSerialization.
SerializedFile* CreateSerializedFile();
