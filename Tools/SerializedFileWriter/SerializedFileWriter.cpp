#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBlob.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/StoredLayoutChange.h"

namespace
{
// Appends values in one byte order.
class ByteSink
{
public:
    ByteSink(std::vector<uint8_t>& output, bool swap) : m_Output(output), m_Swap(swap) {}

    template <class T>
    void Put(T value)
    {
        if (m_Swap)
            SwapEndianBytes(value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_Output.insert(m_Output.end(), bytes, bytes + sizeof(T));
    }
    void PutWords(const uint32_t (&words)[4])
    {
        for (uint32_t word : words)
            Put(word);
    }
    void PutText(const std::string& text)
    {
        m_Output.insert(m_Output.end(), text.begin(), text.end());
        m_Output.push_back(0);
    }
    // Zeros to the next multiple of 4 counted from `origin`.
    void AlignFrom(size_t origin)
    {
        while ((m_Output.size() - origin) % 4 != 0)
            m_Output.push_back(0);
    }
    size_t Size() const { return m_Output.size(); }

private:
    std::vector<uint8_t>& m_Output;
    bool m_Swap;
};

void PutBigEndian32(std::vector<uint8_t>& output, size_t at, uint32_t value)
{
    output[at] = uint8_t(value >> 24);
    output[at + 1] = uint8_t(value >> 16);
    output[at + 2] = uint8_t(value >> 8);
    output[at + 3] = uint8_t(value);
}

void WriteLegacyNode(const TypeTree& tree, size_t node, ByteSink& sink, uint32_t version)
{
    const TypeTreeNode& fields = tree.Nodes()[node];
    sink.PutText(tree.GetString(fields.m_TypeStrOffset));
    sink.PutText(tree.GetString(fields.m_NameStrOffset));
    sink.Put(int32_t(fields.m_ByteSize));
    if (version == 3)
    {
        sink.Put(int32_t(fields.m_IsArray));
        sink.Put(int32_t(fields.m_Version));
    }
    else
    {
        if (version == 2)
            sink.Put(int32_t(0));
        sink.Put(int32_t(fields.m_Index));
        sink.Put(int32_t(fields.m_IsArray));
        sink.Put(int32_t(fields.m_Version));
        sink.Put(int32_t(fields.m_MetaFlag));
    }
    std::vector<size_t> children;
    for (TypeTreeIterator child = TypeTreeIterator(&tree, node).FirstChild(); !child.IsNull();
         child = child.NextSibling())
        children.push_back(child.GetIndex());
    sink.Put(int32_t(children.size()));
    for (size_t child : children)
        WriteLegacyNode(tree, child, sink, version);
}

// Walks stored data along a tree node, reversing basic values and counts (or, without
// reverse, only measuring them).
class StoredDataSwapper
{
public:
    StoredDataSwapper(uint8_t* data, size_t size, bool reverse = true, size_t at = 0)
        : m_Data(data), m_Size(size), m_At(at), m_Reverse(reverse)
    {
    }

    bool Swap(TypeTreeIterator node)
    {
        const TypeTreeNode& fields = node.GetNode();
        TypeTreeIterator first = node.FirstChild();
        if (fields.m_IsArray)
        {
            // "size", then every element as described by "data".
            TypeTreeIterator element = first.IsNull() ? first : first.NextSibling();
            if (first.IsNull() || element.IsNull() || m_Size - m_At < 4)
                return false;
            int32_t count;
            std::memcpy(&count, m_Data + m_At, 4);
            if (m_Reverse)
                std::reverse(m_Data + m_At, m_Data + m_At + 4);
            m_At += 4;
            if (count < 0)
                return false;
            const TypeTreeNode& elementFields = element.GetNode();
            if (element.FirstChild().IsNull() && elementFields.m_ByteSize == 1)
            {
                if (m_Size - m_At < size_t(count))
                    return false;
                m_At += size_t(count);
            }
            else
                for (int32_t i = 0; i < count; ++i)
                    if (!Swap(element))
                        return false;
        }
        else if (first.IsNull())
        {
            const int32_t width = fields.m_ByteSize;
            if (width != 0 && width != 1 && width != 2 && width != 4 && width != 8)
                return false;
            if (m_Size - m_At < size_t(width))
                return false;
            if (m_Reverse)
                std::reverse(m_Data + m_At, m_Data + m_At + width);
            m_At += size_t(width);
        }
        else
            for (TypeTreeIterator child = first; !child.IsNull(); child = child.NextSibling())
                if (!Swap(child))
                    return false;
        if (fields.m_MetaFlag & kAlignBytesFlag)
            m_At = std::min(m_Size, (m_At + 3) & ~size_t(3));
        return true;
    }
    size_t Position() const { return m_At; }

private:
    uint8_t* m_Data;
    size_t m_Size;
    size_t m_At;
    bool m_Reverse;
};
} // namespace

size_t StoredNodeEnd(TypeTreeIterator node, const uint8_t* data, size_t size, size_t position)
{
    // Measuring only: the data is not written.
    StoredDataSwapper walker(const_cast<uint8_t*>(data), size, false, position);
    return position <= size && walker.Swap(node) ? walker.Position() : SIZE_MAX;
}

bool SwapStoredDataByteOrder(const TypeTree& tree, uint8_t* data, size_t size)
{
    StoredDataSwapper swapper(data, size);
    return swapper.Swap(tree.Root()) && swapper.Position() == size;
}

void WriteTypeTreeLegacy(const TypeTree& tree, std::vector<uint8_t>& output, uint32_t fileVersion, bool swap)
{
    ByteSink sink(output, swap);
    WriteLegacyNode(tree, 0, sink, fileVersion);
}

void WriteTypeTree(const TypeTree& tree, std::vector<uint8_t>& output, uint32_t fileVersion, bool swap)
{
    if (fileVersion == 10 || fileVersion >= 12)
    {
        dynamic_array<uint8_t> blob(kMemTempAlloc);
        WriteTypeTreeBlob(tree, blob, swap);
        output.insert(output.end(), blob.begin(), blob.end());
    }
    else
        WriteTypeTreeLegacy(tree, output, fileVersion, swap);
}

SerializedFileWriter::SerializedFileWriter(uint32_t version, bool bigEndian)
    : m_Version(version), m_BigEndian(bigEndian), m_TypeTrees(true),
      m_EngineVersion(ORVEX_SERIALIZED_FILE_ENGINE_VERSION), m_TargetPlatform(kSerializedFileTargetPlatform)
{
}

SerializedFileWriter::~SerializedFileWriter() = default;

SerializedFileWriter::StoredType* SerializedFileWriter::FindType(int32_t typeID)
{
    for (StoredType& type : m_Types)
        if (type.typeID == typeID)
            return &type;
    return nullptr;
}

void SerializedFileWriter::AddType(int32_t typeID, const TypeTree* tree, const uint32_t* scriptID,
                                   const uint32_t* typeHash)
{
    StoredType* type = FindType(typeID);
    if (type == nullptr)
    {
        m_Types.push_back(StoredType{typeID, {0, 0, 0, 0}, {0, 0, 0, 0}, nullptr});
        type = &m_Types.back();
    }
    for (int i = 0; i < 4; ++i)
    {
        type->scriptID[i] = scriptID != nullptr ? scriptID[i] : 0;
        type->typeHash[i] = typeHash != nullptr ? typeHash[i] : 0;
    }
    type->tree.reset(tree != nullptr ? new TypeTree(*tree) : nullptr);
}

void SerializedFileWriter::AddObjectData(int64_t pathID, int32_t typeID, int16_t classID, const void* data,
                                         size_t size, int16_t scriptTypeIndex, uint8_t stripped)
{
    StoredObject& object = m_Objects[pathID];
    object.info = SerializedFile::ObjectInfo{pathID, 0, uint32_t(size), typeID, classID, scriptTypeIndex, stripped};
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    object.data.assign(bytes, bytes + size);
}

bool SerializedFileWriter::AddObject(int64_t pathID, Object& object, uint32_t flags, int32_t typeID,
                                     int16_t scriptTypeIndex, const StoredLayoutChange* change)
{
    if (typeID == 0x7FFFFFFF)
        typeID = object.GetClassID();
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(object, tree, flags);

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bool written;
    {
        StreamWriteTransfer transfer(bytes, flags);
        object.VirtualRedirectTransfer(transfer);
        written = !transfer.HasFailed();
    }
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    if (change != nullptr && !ApplyStoredLayoutChange(*change, tree, &data))
        written = false;
    if (FindType(typeID) == nullptr)
        AddType(typeID, &tree);
    if (m_BigEndian && !SwapStoredDataByteOrder(tree, data.data(), data.size()))
        written = false;
    AddObjectData(pathID, typeID, int16_t(object.GetClassID()), data.data(), data.size(), scriptTypeIndex);
    return written;
}

void SerializedFileWriter::AddScriptReference(int32_t fileIndex, int64_t localIdentifier)
{
    LocalObjectReference script;
    script.localSerializedFileIndex = fileIndex;
    script.localIdentifierInFile = localIdentifier;
    m_Scripts.push_back(script);
}

void SerializedFileWriter::AddExternal(const FileIdentifier& file)
{
    m_Externals.push_back(file);
}

std::vector<uint8_t> SerializedFileWriter::Write(SerializedFileWriterLayout* layout) const
{
    SerializedFileWriterLayout positions;
    const uint32_t version = m_Version;
    const bool oldLayout = version < 9;

    // Object placement: from the data offset (version 9 on) or from the file start, each
    // object at a multiple of 8.
    std::vector<uint8_t> data;
    std::vector<uint32_t> starts;
    for (const auto& entry : m_Objects)
    {
        while (data.size() % 8 != 0)
            data.push_back(0);
        starts.push_back(uint32_t(data.size()));
        data.insert(data.end(), entry.second.data.begin(), entry.second.data.end());
    }

    // The metadata, in the file's byte order; alignment counts from its first byte.
    std::vector<uint8_t> metadata;
    ByteSink sink(metadata, m_BigEndian);
    std::vector<size_t> entryOffsets;
    size_t typeCountAt = 0, objectCountAt = 0, scriptCountAt = 0, externalCountAt = 0, firstTreeAt = 0;
    if (version >= 7)
        sink.PutText(m_EngineVersion);
    if (version >= 8)
        sink.Put(m_TargetPlatform);
    const bool trees = m_TypeTrees || version < 13;
    if (version >= 13)
    {
        sink.Put(uint8_t(m_TypeTrees ? 1 : 0));
        typeCountAt = sink.Size();
        sink.Put(int32_t(m_Types.size()));
    }
    else
    {
        typeCountAt = sink.Size();
        int32_t count = 0;
        for (const StoredType& type : m_Types)
            count += type.tree != nullptr && m_TypeTrees ? 1 : 0;
        sink.Put(count);
    }
    for (const StoredType& type : m_Types)
    {
        if (version < 13 && (type.tree == nullptr || !m_TypeTrees))
            continue;
        sink.Put(type.typeID);
        if (version >= 13)
        {
            if (type.typeID < 0)
                sink.PutWords(type.scriptID);
            sink.PutWords(type.typeHash);
        }
        if (trees)
        {
            if (firstTreeAt == 0)
                firstTreeAt = sink.Size();
            TypeTree empty(kMemTypeTree);
            WriteTypeTree(type.tree != nullptr ? *type.tree : empty, metadata, version, m_BigEndian);
        }
    }
    if (version >= 7 && version <= 13)
        sink.Put(int32_t(0));
    objectCountAt = sink.Size();
    sink.Put(int32_t(m_Objects.size()));
    size_t index = 0;
    for (const auto& entry : m_Objects)
    {
        const SerializedFile::ObjectInfo& info = entry.second.info;
        if (version >= 14)
            sink.AlignFrom(0);
        entryOffsets.push_back(sink.Size());
        if (version >= 14)
            sink.Put(info.pathID);
        else
            sink.Put(int32_t(info.pathID));
        sink.Put(starts[index++]);
        sink.Put(info.byteSize);
        sink.Put(info.typeID);
        sink.Put(info.classID);
        if (version >= 11)
            sink.Put(info.scriptTypeIndex);
        else
            sink.Put(int16_t(0));
        if (version >= 15)
            sink.Put(info.stripped);
    }
    if (version >= 11)
    {
        scriptCountAt = sink.Size();
        sink.Put(int32_t(m_Scripts.size()));
        for (const LocalObjectReference& script : m_Scripts)
        {
            sink.Put(script.localSerializedFileIndex);
            if (version >= 14)
            {
                sink.AlignFrom(0);
                sink.Put(script.localIdentifierInFile);
            }
            else
                sink.Put(int32_t(script.localIdentifierInFile));
        }
    }
    externalCountAt = sink.Size();
    sink.Put(int32_t(m_Externals.size()));
    for (const FileIdentifier& file : m_Externals)
    {
        if (version >= 6)
            sink.PutText("");
        if (version >= 5)
        {
            sink.PutWords(file.guid);
            sink.Put(file.type);
        }
        sink.PutText(file.pathName);
    }
    if (version >= 5)
        sink.PutText("");

    std::vector<uint8_t> file(kSerializedFileHeaderSize, 0);
    size_t metadataStart, dataOffset;
    if (!oldLayout)
    {
        metadataStart = kSerializedFileHeaderSize;
        file.insert(file.end(), metadata.begin(), metadata.end());
        while (file.size() % 16 != 0)
            file.push_back(0);
        dataOffset = file.size();
        file.insert(file.end(), data.begin(), data.end());
        PutBigEndian32(file, 0, uint32_t(metadata.size()));
        PutBigEndian32(file, 12, uint32_t(dataOffset));
        file[16] = m_BigEndian ? 1 : 0;
    }
    else
    {
        // Object starts count from the file's first byte, past the header.
        dataOffset = 0;
        std::vector<uint8_t> body(kSerializedFileHeaderSize, 0);
        while (body.size() % 8 != 0)
            body.push_back(0);
        const size_t shift = body.size();
        body.insert(body.end(), data.begin(), data.end());
        // Shift every stored start by the header's room.
        for (size_t i = 0; i < entryOffsets.size(); ++i)
        {
            const size_t at = entryOffsets[i] + 4;
            uint32_t start;
            std::memcpy(&start, metadata.data() + at, 4);
            if (m_BigEndian)
                SwapEndianBytes(start);
            start += uint32_t(shift);
            if (m_BigEndian)
                SwapEndianBytes(start);
            std::memcpy(metadata.data() + at, &start, 4);
        }
        for (uint32_t& start : starts)
            start += uint32_t(shift);
        file = body;
        file.push_back(m_BigEndian ? 1 : 0);
        metadataStart = file.size();
        file.insert(file.end(), metadata.begin(), metadata.end());
        PutBigEndian32(file, 0, uint32_t(metadata.size() + 1));
    }
    PutBigEndian32(file, 4, uint32_t(file.size()));
    PutBigEndian32(file, 8, version);

    positions.metadataStart = metadataStart;
    positions.metadataSize = metadata.size();
    positions.dataOffset = dataOffset;
    positions.typeCountOffset = metadataStart + typeCountAt;
    positions.objectCountOffset = metadataStart + objectCountAt;
    positions.scriptCountOffset = version >= 11 ? metadataStart + scriptCountAt : 0;
    positions.externalCountOffset = metadataStart + externalCountAt;
    positions.firstTypeTreeOffset = firstTreeAt != 0 ? metadataStart + firstTreeAt : 0;
    for (size_t i = 0; i < entryOffsets.size(); ++i)
    {
        positions.objectEntryOffsets.push_back(metadataStart + entryOffsets[i]);
        positions.objectDataOffsets.push_back(dataOffset + starts[i]);
    }
    if (layout != nullptr)
        *layout = positions;
    return file;
}
