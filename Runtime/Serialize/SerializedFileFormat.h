#pragma once
// Fixed values of the serialized file format, shared by the reader and the writing tool.
#include <cstdint>
#include "Runtime/Core/Misc/EngineVersion.h"

// The header: metadata size, file size, format version, data offset (big-endian words),
// byte order byte and three reserved bytes.
constexpr uint32_t kSerializedFileHeaderSize = 20;
struct SerializedFileHeaderWords
{
    uint32_t metadataSize;
    uint32_t fileSize;
    uint32_t version;
    uint32_t dataOffset;
};
inline SerializedFileHeaderWords ReadSerializedFileHeaderWords(const uint8_t* header)
{
    auto word = [header](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {word(0), word(4), word(8), word(12)};
}
// The newest format version this engine reads.
constexpr uint32_t kNewestSerializedFileVersion = 15;
// The only build target whose files this player loads.
constexpr int32_t kSerializedFileTargetPlatform = 9;
// The engine version text a file without type trees must carry.
#define ORVEX_SERIALIZED_FILE_ENGINE_VERSION ORVEX_ENGINE_VERSION
// Block size of the file cachers of serialized files.
constexpr uint32_t kSerializedFileCacheBlockSize = 7168;

// Results of SerializedFile::Open and SerializedFile::ReadHeader.
enum SerializedFileLoadResult : int32_t
{
    kSerializedFileLoaded = 0,
    kSerializedFileVersionTooNew = 1,
    kSerializedFileLoadFailed = -1,
};

// Option bits of a file (transfer flags added when its objects are read).
enum SerializedFileOptions : uint32_t
{
    kSerializedFileReadFromFile = 0x1,
    kSerializedFileOpened = 0x100,
    kSerializedFileSwapEndianess = 0x200,
    kSerializedFileBuildTypeTreeForComparison = 0x2000,
    kSerializedFileReadByPersistentManager = 0x800000,
    kSerializedFileIsBuiltinResources = 0x1000000,
};

// Class IDs the format itself treats specially.
constexpr int kMonoBehaviourClassID = 114;
constexpr int kMonoScriptDefaultResourcesLocalID = 12000;
