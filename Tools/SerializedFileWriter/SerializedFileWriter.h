#pragma once
// Builds serialized files that the engine's reader accepts: header, metadata in either
// byte order, the stored types with their type trees, the object table, script
// references, external files and the object data, laid out for a chosen format version.
// Objects are written by the engine's own write pass; for big-endian files their bytes are
// then reversed field by field along their type tree.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/LocalObjectReference.h"
#include "Runtime/Serialize/SerializedFile.h"

class Object;
struct StoredLayoutChange;
class TypeTree;
class TypeTreeIterator;

// Where the writer put the fields a test may want to change, as offsets into the file.
struct SerializedFileWriterLayout
{
    size_t metadataStart = 0;
    size_t metadataSize = 0;
    size_t dataOffset = 0;
    size_t typeCountOffset = 0;
    size_t objectCountOffset = 0;
    size_t scriptCountOffset = 0;
    size_t externalCountOffset = 0;
    // The first type's tree (blob: its node count), 0 when no tree was written.
    size_t firstTypeTreeOffset = 0;
    std::vector<size_t> objectEntryOffsets;
    std::vector<size_t> objectDataOffsets;
};

class SerializedFileWriter
{
public:
    // Versions 2 to 15; bigEndian writes the file in the other byte order.
    explicit SerializedFileWriter(uint32_t version = kNewestSerializedFileVersion, bool bigEndian = false);
    ~SerializedFileWriter();
    SerializedFileWriter(const SerializedFileWriter&) = delete;
    SerializedFileWriter& operator=(const SerializedFileWriter&) = delete;

    void SetEngineVersion(const std::string& text) { m_EngineVersion = text; }
    void SetTargetPlatform(int32_t target) { m_TargetPlatform = target; }
    // Whether the type table carries type trees (version 13 and later; below, the types
    // are listed only with their trees).
    void SetTypeTreesEnabled(bool enabled) { m_TypeTrees = enabled; }

    // A stored type: its tree is copied (null: none). Hashes default to zero.
    void AddType(int32_t typeID, const TypeTree* tree, const uint32_t* scriptID = nullptr,
                 const uint32_t* typeHash = nullptr);
    // An object with the given bytes, already in the file's byte order.
    void AddObjectData(int64_t pathID, int32_t typeID, int16_t classID, const void* data, size_t size,
                       int16_t scriptTypeIndex = -1, uint8_t stripped = 0);
    // An object written through the write pass with the given transfer flags; its type
    // (typeID, by default its class ID) gets the object's type tree when it has none yet.
    // False when the write pass failed. With a layout change the object and its type are
    // stored in the changed layout (the change must apply to every object of the type).
    bool AddObject(int64_t pathID, Object& object, uint32_t flags = 0, int32_t typeID = 0x7FFFFFFF,
                   int16_t scriptTypeIndex = -1, const StoredLayoutChange* change = nullptr);
    void AddScriptReference(int32_t fileIndex, int64_t localIdentifier);
    void AddExternal(const FileIdentifier& file);

    // The whole file; objects are stored in increasing path-ID order.
    std::vector<uint8_t> Write(SerializedFileWriterLayout* layout = nullptr) const;

private:
    struct StoredType
    {
        int32_t typeID;
        uint32_t scriptID[4];
        uint32_t typeHash[4];
        std::unique_ptr<TypeTree> tree;
    };
    struct StoredObject
    {
        SerializedFile::ObjectInfo info;
        std::vector<uint8_t> data;
    };

    StoredType* FindType(int32_t typeID);

    uint32_t m_Version;
    bool m_BigEndian;
    bool m_TypeTrees;
    std::string m_EngineVersion;
    int32_t m_TargetPlatform;
    std::vector<StoredType> m_Types;
    std::map<int64_t, StoredObject> m_Objects;
    std::vector<LocalObjectReference> m_Scripts;
    std::vector<FileIdentifier> m_Externals;
};

// Turns stored data of the running byte order into the other one, in place, along its
// type tree: every basic value and count is reversed, byte arrays and texts stay. False
// when the data does not match the tree.
bool SwapStoredDataByteOrder(const TypeTree& tree, uint8_t* data, size_t size);

// Where the data of the node that starts at position ends (its alignment included), for
// data of the running byte order; SIZE_MAX when the data does not match the node.
size_t StoredNodeEnd(TypeTreeIterator node, const uint8_t* data, size_t size, size_t position);

// The legacy type-tree encoding (format versions up to 9, and 11).
void WriteTypeTreeLegacy(const TypeTree& tree, std::vector<uint8_t>& output, uint32_t fileVersion, bool swap);
// The encoding the reader expects for the version.
void WriteTypeTree(const TypeTree& tree, std::vector<uint8_t>& output, uint32_t fileVersion, bool swap);
