#include "Runtime/Serialize/SerializedFile.h"
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/ResourceImageSource.h"
#include "Runtime/Serialize/SerializedFileMetadataReader.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Serialize/TypeTreeLegacy.h"

namespace
{
TolerantObjectReadFunction gTolerantObjectRead = nullptr;

void DeleteTypeTree(TypeTree* tree)
{
    ORVEX_DELETE(tree, kMemTypeTree);
}

bool UsesBlobTypeTrees(uint32_t version)
{
    return version == 10 || version >= 12;
}

// Fewest metadata bytes one entry of each table takes, by format version.
size_t MinimumTypeEntrySize(uint32_t version, bool typeTrees)
{
    const size_t tree = typeTrees ? (UsesBlobTypeTrees(version) ? 8 : 2 + 4 + 4) : 0;
    return version >= 13 ? 4 + 16 + tree : 4 + tree;
}

size_t MinimumObjectEntrySize(uint32_t version)
{
    return (version >= 14 ? 8 : 4) + 4 + 4 + 4 + 2 + 2 + (version >= 15 ? 1 : 0);
}

size_t MinimumScriptReferenceSize(uint32_t version)
{
    return version >= 14 ? 12 : 8;
}

size_t MinimumExternalEntrySize(uint32_t version)
{
    return (version >= 6 ? 1 : 0) + (version >= 5 ? 16 + 4 : 0) + 1;
}

bool IsDefaultResourcesFile(const FileIdentifier& file)
{
    return (file.guid[0] == 0 && file.guid[1] == 0 && file.guid[2] == 14 && file.guid[3] == 0) ||
           file.pathName == "library/orvex default resources";
}

int SubstituteClassID(int classID)
{
    switch (classID)
    {
    case 241: return 240;
    case 243: return 273;
    case 245: return 272;
    case 1012: return 1011;
    default: return classID;
    }
}

void ReportLayoutMismatch(int classID, uint32_t expected, size_t read)
{
    char message[512];
    if (classID == kMonoBehaviourClassID)
        std::snprintf(message, sizeof(message),
                      "A script behaviour has a different serialization layout when loading. (Read %d bytes but "
                      "expected %d bytes)\nDid you #ifdef ORVEX_EDITOR a section of your serialized properties in "
                      "any of your scripts?",
                      int(read), int(expected));
    else
        std::snprintf(message, sizeof(message),
                      "Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                      Object::ClassIDToString(classID), int(read), int(expected));
    ErrorString(message);
}
} // namespace

SerializedFile* CreateSerializedFile()
{
    return ORVEX_NEW(SerializedFile, kMemSerialization)();
}

void SerializedFile::SetTolerantObjectReadFunction(TolerantObjectReadFunction function)
{
    gTolerantObjectRead = function;
}

TolerantObjectReadFunction SerializedFile::GetTolerantObjectReadFunction()
{
    return gTolerantObjectRead;
}

SerializedFile::SerializedFile()
    : m_StartOffset(0), m_End(0), m_Objects(kMemSerialization), m_IsSwapped(0), m_IsFromContainer(0), m_Options(0),
      m_HasTypeTrees(0), m_TargetPlatform(-2), m_MemoryLabel(kMemBaseObject), m_ScriptReferences(kMemSerialization),
      m_Externals(kMemSerialization), m_Reader(nullptr), m_ResourceImages{nullptr, nullptr, nullptr}, m_RefCount(1),
      m_FormatVersion(0)
{
}

SerializedFile::~SerializedFile()
{
    DeleteCacheReader(m_Reader);
    for (ResourceImageSource*& image : m_ResourceImages)
    {
        DeleteResourceImage(image);
        image = nullptr;
    }
    for (auto& entry : m_Types)
        DeleteTypeTree(entry.second.typeTree);
    m_Types.clear();
}

void SerializedFile::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        this->~SerializedFile();
        FreeWithLabel(this, kMemSerialization);
    }
}

ResourceImageSource* SerializedFile::GetResourceImage(int group) const
{
    return group >= 0 && group < kResourceImageGroupCount ? m_ResourceImages[group] : nullptr;
}

std::string SerializedFile::GetPathName() const
{
    return m_Reader != nullptr ? m_Reader->GetPathName() : std::string();
}

void SerializedFile::ReportCorruption(const char* what, int64_t count, size_t available) const
{
    char message[600];
    std::snprintf(message, sizeof(message),
                  "The serialized file '%s' is corrupted: its %s %" PRId64
                  " does not fit the %zu bytes that hold it. The file is not loaded.",
                  GetPathName().c_str(), what, count, available);
    ErrorString(message);
}

SerializedFileLoadResult
SerializedFile::Open(CacheReaderBase* reader,
                     ResourceImageSource* const resourceImages[kResourceImageGroupCount], uint32_t options,
                     size_t startOffset, size_t end)
{
    for (int group = 0; group < kResourceImageGroupCount; ++group)
    {
        DeleteResourceImage(m_ResourceImages[group]);
        m_ResourceImages[group] = resourceImages != nullptr ? resourceImages[group] : nullptr;
    }
    DeleteCacheReader(m_Reader);
    m_Reader = reader;
    if (reader == nullptr)
        return kSerializedFileLoadFailed;
    const size_t length = reader->GetFileLength();
    if (end == ~size_t(0))
        end = length;
    // Offsets of the format are 32-bit; the readable data must exist in the reader.
    if (startOffset > 0xFFFFFFFFu || end > 0xFFFFFFFFu || end > length || startOffset > end)
        return kSerializedFileLoadFailed;
    m_StartOffset = uint32_t(startOffset);
    m_End = uint32_t(end);
    m_Options = options | kSerializedFileOpened;
    m_IsSwapped = (options & kSerializedFileSwapEndianess) != 0;
    return ReadHeader();
}

SerializedFileLoadResult SerializedFile::ReadHeader()
{
    if (m_Reader == nullptr || m_End < m_StartOffset || m_End - m_StartOffset < kSerializedFileHeaderSize)
        return kSerializedFileLoadFailed;
    uint8_t header[kSerializedFileHeaderSize];
    m_Reader->DirectRead(header, m_StartOffset, sizeof(header));
    auto [metadataSize, fileSize, version, dataOffset] = ReadSerializedFileHeaderWords(header);
    if (metadataSize == 0xFFFFFFFFu || version == 1)
        return kSerializedFileLoadFailed;
    if (version > kNewestSerializedFileVersion)
        return kSerializedFileVersionTooNew;
    m_FormatVersion = version;

    const uint64_t readable = uint64_t(m_End) - m_StartOffset;
    uint8_t byteOrder;
    uint64_t metadataStart;
    uint32_t metadataLength;
    uint32_t objectLimit;
    if (version >= 9)
    {
        if (fileSize > readable || dataOffset > fileSize)
            return kSerializedFileLoadFailed;
        // The metadata follows the header inside the file; a larger size is refused
        // before its buffer is allocated.
        if (fileSize < kSerializedFileHeaderSize || metadataSize > fileSize - kSerializedFileHeaderSize)
        {
            ReportCorruption("metadata size", metadataSize,
                             fileSize > kSerializedFileHeaderSize ? fileSize - kSerializedFileHeaderSize : 0);
            return kSerializedFileLoadFailed;
        }
        byteOrder = header[16];
        metadataStart = uint64_t(m_StartOffset) + kSerializedFileHeaderSize;
        metadataLength = metadataSize;
        objectLimit = fileSize;
    }
    else
    {
        if (metadataSize == 0 || fileSize > readable)
            return kSerializedFileLoadFailed;
        if (metadataSize > fileSize)
        {
            ReportCorruption("metadata size", metadataSize, fileSize);
            return kSerializedFileLoadFailed;
        }
        const uint64_t byteOrderAt = uint64_t(m_StartOffset) + fileSize - metadataSize;
        m_Reader->DirectRead(&byteOrder, size_t(byteOrderAt), 1);
        metadataStart = byteOrderAt + 1;
        metadataLength = metadataSize - 1;
        dataOffset = 0;
        objectLimit = fileSize - metadataSize;
    }
    if (byteOrder > 1)
        return kSerializedFileLoadFailed;
    m_IsSwapped = byteOrder;

    dynamic_array<uint8_t> metadata(kMemTempAlloc);
    if (!metadata.resize_uninitialized(metadataLength))
        return kSerializedFileLoadFailed;
    if (metadataLength != 0)
        m_Reader->DirectRead(metadata.data(), size_t(metadataStart), metadataLength);
    const bool read = m_IsSwapped ? ReadMetadata<true>(version, dataOffset, metadata.data(), metadataLength, objectLimit)
                                  : ReadMetadata<false>(version, dataOffset, metadata.data(), metadataLength, objectLimit);
    if (!read)
        return kSerializedFileLoadFailed;
    if (version <= 10 && !ExtractScripts())
        return kSerializedFileLoadFailed;
    FixClassIDs();
    return kSerializedFileLoaded;
}

template <bool kSwap>
bool SerializedFile::ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, size_t length,
                                  uint32_t objectLimit)
{
    static const uint8_t kNoBytes[1] = {0};
    SerializedFileMetadataReader<kSwap> reader(metadata != nullptr ? metadata : kNoBytes, length);
    if (version >= 7)
        reader.ReadCString(m_EngineVersion);
    if (version >= 8)
    {
        int32_t target;
        if (!reader.Read(target))
            return false;
        m_TargetPlatform = target;
        if (target != kSerializedFileTargetPlatform)
        {
            char message[400];
            std::snprintf(message, sizeof(message),
                          "The file can not be loaded because it was created for another build target that is not "
                          "compatible with this platform.\nPlease make sure to build AssetBundles using the build "
                          "target platform that it is used by.\nFile's Build target is: %d\n",
                          int(target));
            ErrorString(message);
            return false;
        }
    }

    // The type table.
    int32_t typeCount;
    if (version >= 13)
    {
        uint8_t typeTreesPresent;
        reader.Read(typeTreesPresent);
        m_HasTypeTrees = typeTreesPresent != 0;
        if (!reader.Read(typeCount))
            return false;
    }
    else
    {
        if (!reader.Read(typeCount))
            return false;
        m_HasTypeTrees = typeCount > 0;
    }
    if (typeCount < 0 || uint64_t(typeCount) * MinimumTypeEntrySize(version, m_HasTypeTrees) > reader.GetRemaining())
    {
        ReportCorruption("type count", typeCount, reader.GetRemaining());
        return false;
    }
    for (int32_t i = 0; i < typeCount; ++i)
    {
        int32_t typeID;
        if (!reader.Read(typeID))
            return false;
        Type& type = m_Types[typeID];
        // A type stored twice keeps the later record.
        DeleteTypeTree(type.typeTree);
        type = Type();
        if (version >= 13)
        {
            if (typeID < 0)
                reader.ReadWords(type.scriptID);
            if (!reader.ReadWords(type.typeHash))
                return false;
        }
        if (!m_HasTypeTrees)
            continue;
        if (UsesBlobTypeTrees(version) && reader.GetRemaining() >= 8)
        {
            // The node table's size is checked here so that the message can name it.
            int32_t nodeCount, stringSize;
            std::memcpy(&nodeCount, reader.Pointer(), 4);
            std::memcpy(&stringSize, reader.Pointer() + 4, 4);
            if constexpr (kSwap)
            {
                SwapEndianBytes(nodeCount);
                SwapEndianBytes(stringSize);
            }
            const uint64_t needed = 8 + uint64_t(uint32_t(nodeCount)) * sizeof(TypeTreeNode) + uint32_t(stringSize);
            if (nodeCount < 0 || stringSize < 0 || needed > reader.GetRemaining())
            {
                ReportCorruption("type tree node count", nodeCount, reader.GetRemaining());
                return false;
            }
        }
        TypeTree* tree = ORVEX_NEW(TypeTree, kMemTypeTree)(kMemTypeTree);
        if (!ReadTypeTree(*tree, reader.Pointer(), reader.End(), int(version), kSwap))
        {
            DeleteTypeTree(tree);
            return false;
        }
        type.typeTree = tree;
    }

    if (version >= 7 && version <= 13 && !reader.Skip(4))
        return false;

    // The object table.
    int32_t objectCount;
    if (!reader.Read(objectCount))
        return false;
    if (objectCount < 0 || uint64_t(objectCount) * MinimumObjectEntrySize(version) > reader.GetRemaining())
    {
        ReportCorruption("object count", objectCount, reader.GetRemaining());
        return false;
    }
    if (!m_Objects.reserve(size_t(objectCount)))
        return false;
    for (int32_t i = 0; i < objectCount; ++i)
    {
        ObjectInfo info;
        uint32_t byteStart, byteSize;
        reader.ReadPathID(version, info.pathID);
        reader.Read(byteStart);
        reader.Read(byteSize);
        reader.Read(info.typeID);
        reader.Read(info.classID);
        if (version >= 11)
            reader.Read(info.scriptTypeIndex);
        else
        {
            reader.Skip(2);
            info.scriptTypeIndex = -1;
        }
        info.stripped = 0;
        if (version >= 15)
            reader.Read(info.stripped);
        if (!reader.IsOk())
            return false;
        const uint64_t start = uint64_t(byteStart) + dataOffset;
        if (start + byteSize > 0xFFFFFFFFu || start + byteSize > objectLimit)
            return false;
        // Lookups are binary searches: the table must be sorted, each path ID once.
        if (!m_Objects.empty() && info.pathID <= m_Objects.back().pathID)
            return false;
        info.byteStart = uint32_t(start);
        info.byteSize = byteSize;
        m_Objects.push_back(info);
    }

    if (!m_Objects.empty() && !m_HasTypeTrees && (m_Options & kSerializedFileIsBuiltinResources) == 0)
    {
        const size_t lineFeed = m_EngineVersion.find('\n');
        const bool matches = lineFeed != std::string::npos ? m_EngineVersion.compare(lineFeed + 1, std::string::npos, "2") == 0
                                                            : m_EngineVersion == ORVEX_SERIALIZED_FILE_ENGINE_VERSION;
        if (!matches)
        {
            std::string message = "Invalid serialized file version. File: \"" + GetPathName() +
                                  "\". Expected version: " ORVEX_SERIALIZED_FILE_ENGINE_VERSION ". Actual version: " +
                                  m_EngineVersion + ".";
            ErrorString(message.c_str());
            return false;
        }
    }

    if (version >= 11)
    {
        int32_t scriptCount;
        if (!reader.Read(scriptCount))
            return false;
        if (scriptCount < 0 || uint64_t(scriptCount) * MinimumScriptReferenceSize(version) > reader.GetRemaining())
        {
            ReportCorruption("script reference count", scriptCount, reader.GetRemaining());
            return false;
        }
        if (!m_ScriptReferences.resize_uninitialized(size_t(scriptCount)))
            return false;
        for (LocalObjectReference& script : m_ScriptReferences)
        {
            reader.Read(script.localSerializedFileIndex);
            reader.ReadPathID(version, script.localIdentifierInFile);
        }
        if (!reader.IsOk())
            return false;
        // An object may only name a script the table holds.
        for (const ObjectInfo& info : m_Objects)
            if (info.scriptTypeIndex < -1 || info.scriptTypeIndex >= scriptCount)
                return false;
    }

    int32_t externalCount;
    if (!reader.Read(externalCount))
        return false;
    if (externalCount < 0 || uint64_t(externalCount) * MinimumExternalEntrySize(version) > reader.GetRemaining())
    {
        ReportCorruption("external file count", externalCount, reader.GetRemaining());
        return false;
    }
    if (!m_Externals.resize(size_t(externalCount)))
        return false;
    std::string dropped;
    for (FileIdentifier& file : m_Externals)
    {
        if (version >= 6)
            reader.ReadCString(dropped);
        if (version >= 5)
        {
            reader.ReadWords(file.guid);
            reader.Read(file.type);
        }
        reader.ReadCString(file.pathName);
    }
    if (version >= 5)
        reader.ReadCString(dropped);
    return reader.IsOk();
}

bool SerializedFile::ExtractScripts()
{
    for (ObjectInfo& info : m_Objects)
    {
        if (info.classID != kMonoBehaviourClassID)
            continue;
        auto type = m_Types.find(info.typeID);
        const TypeTree* tree = type != m_Types.end() ? type->second.typeTree : nullptr;
        bool found = false;
        uint64_t offset = 0;
        if (tree != nullptr)
        {
            for (TypeTreeIterator child = tree->Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
            {
                const TypeTreeNode& node = child.GetNode();
                if (node.m_ByteSize == -1)
                    break;
                if (std::strcmp(child.GetName(), "m_Script") == 0)
                {
                    found = true;
                    break;
                }
                offset += uint32_t(node.m_ByteSize);
                if (node.m_MetaFlag & kAlignBytesFlag)
                    offset = (offset + 3) & ~uint64_t(3);
            }
        }
        // The reference must lie inside the object's own bytes.
        if (!found || offset + 8 > info.byteSize)
        {
            ErrorString("Script extraction failure");
            return false;
        }
        uint8_t bytes[8];
        ReadFromCacheBlocks(*m_Reader, bytes, size_t(m_StartOffset + info.byteStart + offset), sizeof(bytes));
        int32_t fileIndex, localID;
        std::memcpy(&fileIndex, bytes, 4);
        std::memcpy(&localID, bytes + 4, 4);
        if (m_IsSwapped)
        {
            SwapEndianBytes(fileIndex);
            SwapEndianBytes(localID);
        }
        size_t index = 0;
        while (index < m_ScriptReferences.size() &&
               (m_ScriptReferences[index].localSerializedFileIndex != fileIndex ||
                m_ScriptReferences[index].localIdentifierInFile != localID))
            ++index;
        if (index == m_ScriptReferences.size())
        {
            LocalObjectReference script;
            script.localSerializedFileIndex = fileIndex;
            script.localIdentifierInFile = localID;
            if (index > 0x7FFF || !m_ScriptReferences.push_back(script))
            {
                ErrorString("Script extraction failure");
                return false;
            }
        }
        info.scriptTypeIndex = int16_t(index);
    }
    return true;
}

void SerializedFile::FixClassIDs()
{
    for (ObjectInfo& info : m_Objects)
    {
        if (info.classID != kMonoBehaviourClassID)
        {
            info.classID = int16_t(SubstituteClassID(info.classID));
            continue;
        }
        if (info.scriptTypeIndex < 0 || size_t(info.scriptTypeIndex) >= m_ScriptReferences.size())
            continue;
        const LocalObjectReference& script = m_ScriptReferences[size_t(info.scriptTypeIndex)];
        if (script.localSerializedFileIndex <= 0 || size_t(script.localSerializedFileIndex) > m_Externals.size())
            continue;
        if (script.localIdentifierInFile == kMonoScriptDefaultResourcesLocalID &&
            IsDefaultResourcesFile(m_Externals[size_t(script.localSerializedFileIndex) - 1]))
        {
            info.classID = 218;
            info.scriptTypeIndex = -1;
        }
    }
}

const SerializedFile::ObjectInfo* SerializedFile::FindObject(int64_t pathID) const
{
    const ObjectInfo* found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                               [](const ObjectInfo& info, int64_t id) { return info.pathID < id; });
    return found != m_Objects.end() && found->pathID == pathID ? found : nullptr;
}

bool SerializedFile::IsAvailable(int64_t pathID) const
{
    return FindObject(pathID) != nullptr;
}

int SerializedFile::GetClassID(int64_t pathID) const
{
    const ObjectInfo* info = FindObject(pathID);
    return info != nullptr ? info->classID : -1;
}

const TypeTree* SerializedFile::GetTypeTree(int64_t pathID) const
{
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr)
        return nullptr;
    auto type = m_Types.find(info->typeID);
    return type != m_Types.end() ? type->second.typeTree : nullptr;
}

bool SerializedFile::GetProduceData(int64_t pathID, int& classID, LocalObjectReference& script,
                                    MemoryLabel& label) const
{
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr)
        return false;
    classID = info->classID;
    if (info->scriptTypeIndex >= 0 && size_t(info->scriptTypeIndex) < m_ScriptReferences.size())
        script = m_ScriptReferences[size_t(info->scriptTypeIndex)];
    else
    {
        script.localSerializedFileIndex = -1;
        script.localIdentifierInFile = 0;
    }
    label = m_MemoryLabel;
    return true;
}

void SerializedFile::GetAllFileIDs(dynamic_array<int64_t>& pathIDs) const
{
    pathIDs.reserve(pathIDs.size() + m_Objects.size());
    for (const ObjectInfo& info : m_Objects)
    {
        const RTTI* rtti = Object::ClassIDToRTTI(info.classID);
        if (rtti != nullptr && rtti->factory != nullptr)
            pathIDs.push_back(info.pathID);
    }
}

int64_t SerializedFile::GetHighestID() const
{
    return m_Objects.empty() ? 0 : m_Objects.back().pathID;
}

bool SerializedFile::ReadObject(int64_t pathID, ObjectCreationMode mode, bool isPersistent,
                                const TypeTree** storedTypeTree, bool* layoutChanged, Object& object)
{
    if (layoutChanged != nullptr)
        *layoutChanged = false;
    if (storedTypeTree != nullptr)
        *storedTypeTree = nullptr;
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr || m_Reader == nullptr)
        return false;
    Type& type = m_Types[info->typeID];

    if (m_HasTypeTrees && type.comparison == -1 && info->typeID == object.GetClassID())
    {
        bool equal = false;
        if (type.typeTree != nullptr)
        {
            TypeTree running(kMemTypeTree);
            GenerateTypeTree(object, running, m_Options | kSerializedFileBuildTypeTreeForComparison);
            equal = IsEqualTypeTree(running.Root(), type.typeTree->Root());
        }
        type.comparison = equal ? 0 : 1;
    }

    object.SetIsPersistent(isPersistent);

    uint32_t flags = m_Options | kSerializedFileReadFromFile;
    if (m_IsSwapped)
        flags |= kSerializedFileSwapEndianess;
    if (mode == ObjectCreationMode::FromNonMainThread)
        flags |= kSerializedFileReadByPersistentManager;
    const size_t start = size_t(m_StartOffset) + info->byteStart;
    const uint32_t expected = info->byteSize;

    bool complete;
    if (type.typeTree != nullptr && type.comparison != 0)
    {
        object.Reset();
        if (layoutChanged != nullptr)
            *layoutChanged = true;
        if (gTolerantObjectRead == nullptr)
        {
            std::string message = std::string("Can not read an object of class '") +
                                  Object::ClassIDToString(info->classID) + "' from '" + GetPathName() +
                                  "': its stored layout differs and no layout-tolerant reader is installed.";
            ErrorString(message.c_str());
            return false;
        }
        // The one call into the layout-tolerant reader.
        const size_t consumed = gTolerantObjectRead(object, *type.typeTree, *m_Reader, start, expected, flags);
        complete = consumed <= expected;
        if (!complete)
            ReportLayoutMismatch(info->classID, expected, consumed);
    }
    else if (m_IsSwapped)
    {
        SwappedStreamReadTransfer transfer(*m_Reader, start, expected, flags, object.GetMemoryLabel());
        object.VirtualRedirectTransfer(transfer);
        const size_t consumed = transfer.GetPosition();
        complete = consumed == expected && !transfer.HasFailed();
        if (consumed != expected)
            ReportLayoutMismatch(info->classID, expected, consumed);
    }
    else
    {
        StreamReadTransfer transfer(*m_Reader, start, expected, flags, object.GetMemoryLabel());
        const ResourceImageSource* images[kResourceImageGroupCount] = {m_ResourceImages[0], m_ResourceImages[1],
                                                                        m_ResourceImages[2]};
        transfer.GetCachedReader().AttachResourceImages(images, kResourceImageGroupCount);
        object.VirtualRedirectTransfer(transfer);
        transfer.GetCachedReader().AttachResourceImages(nullptr, 0);
        const size_t consumed = transfer.GetPosition();
        complete = consumed == expected && !transfer.HasFailed();
        if (consumed != expected)
            ReportLayoutMismatch(info->classID, expected, consumed);
    }

    if (storedTypeTree != nullptr)
        *storedTypeTree = type.typeTree;
    if (m_Options & kSerializedFileIsBuiltinResources)
        object.SetHideFlags(0x3F);
    return complete;
}
