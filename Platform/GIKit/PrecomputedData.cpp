#include "Platform/GIKit/PrecomputedData.h"
#include <bit>
#include <cstring>
#include <new>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/GeoStream.h"

namespace Enlighten
{
namespace
{
const size_t kBlockAlignment = 16;
const int kAlways = -1;

// Whether the stream holds n more bytes from its position, found by reading the last of them;
// the position is restored.
bool StreamHolds(Geo::IGeoStream& stream, uint64_t n)
{
    if (n == 0)
        return true;
    const int64_t position = stream.Tell();
    if (position < 0 || n > uint64_t(INT64_MAX) - uint64_t(position))
        return false;
    uint8_t last = 0;
    bool holds = stream.Seek(position + int64_t(n - 1)) && stream.Read(&last, 1, 1) == 1;
    stream.Seek(position);
    return holds;
}

template <class T>
bool ReadValue(Geo::IGeoStream& stream, T& value)
{
    return stream.Read(&value, sizeof(T), 1) == 1;
}

void ReleaseBlocks(DataBlock* blocks, int count)
{
    for (int i = 0; i < count; ++i)
    {
        Geo::GeoAlignedFree(blocks[i].data);
        blocks[i] = DataBlock();
    }
}

// Reads one block into place (load) or steps over it.
bool ReadBlock(Geo::IGeoStream& stream, DataBlock& block, bool load)
{
    uint16_t kind = 0, flags = 0;
    int32_t length = 0;
    if (!ReadValue(stream, kind) || !ReadValue(stream, flags) || !ReadValue(stream, length) || length < 0)
        return false;
    if (!load)
        return stream.Seek(stream.Tell() + length);
    if (!StreamHolds(stream, uint64_t(length)))
        return false;
    block.kind = kind;
    block.flags = flags;
    block.length = length;
    if (length == 0)
        return true;
    block.data = Geo::GeoAlignedMalloc(size_t(length), kBlockAlignment);
    if (!block.data)
        return false;
    return stream.Read(block.data, 1, size_t(length)) == size_t(length);
}

// Stored words are little-endian and read as they are; a big-endian host would turn them
// around here.
static_assert(std::endian::native == std::endian::little, "containers are read in place");

// One step of a container's block list: the selection bit that controls it (kAlways for an
// unconditional block) and where the block goes in the object.
struct BlockStep
{
    int bit;
    int index;
};

template <class Object, size_t StepCount>
Object* ReadContainer(Geo::IGeoStream& stream, uint32_t version, uint32_t selection,
                      const BlockStep (&steps)[StepCount])
{
    uint32_t magic = 0, storedVersion = 0;
    if (!ReadValue(stream, magic) || !ReadValue(stream, storedVersion))
        return nullptr;
    if (magic != kContainerMagic || storedVersion != version)
        return nullptr;
    void* storage = Geo::GeoAlignedMalloc(sizeof(Object), kBlockAlignment);
    if (!storage)
        return nullptr;
    std::memset(storage, 0, sizeof(Object));
    Object* object = new (storage) Object();
    const int blockCount = int(sizeof(object->blocks) / sizeof(object->blocks[0]));
    bool ok = stream.Read(&object->header, sizeof(object->header), 1) == 1;
    for (size_t i = 0; ok && i < StepCount; ++i)
    {
        const bool load = steps[i].bit == kAlways || (selection >> steps[i].bit) & 1u;
        ok = ReadBlock(stream, object->blocks[steps[i].index], load);
    }
    if (!ok || !stream.IsOk())
    {
        ReleaseBlocks(object->blocks, blockCount);
        Geo::GeoAlignedFree(object);
        return nullptr;
    }
    return object;
}

template <class Object>
void ReleaseObject(Object* object)
{
    if (!object)
        return;
    ReleaseBlocks(object->blocks, int(sizeof(object->blocks) / sizeof(object->blocks[0])));
    Geo::GeoAlignedFree(object);
}

const BlockStep kInputWorkspaceSteps[] = {{kAlways, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
const BlockStep kRadSystemCoreSteps[] = {{kAlways, 0}, {0, 1}, {1, 2}};
const BlockStep kRadProbeSetCoreSteps[] = {{0, 0}, {3, 3}, {1, 1}, {2, 2}, {4, 4}};
const BlockStep kMaterialDataSteps[] = {{kAlways, 0}, {0, 1}};
} // namespace

InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream, uint32_t selection)
{
    return ReadContainer<InputWorkspace>(stream, kInputWorkspaceVersion, selection, kInputWorkspaceSteps);
}

RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream, uint32_t selection)
{
    return ReadContainer<RadSystemCore>(stream, kRadSystemCoreVersion, selection, kRadSystemCoreSteps);
}

RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream, uint32_t selection)
{
    return ReadContainer<RadProbeSetCore>(stream, kRadProbeSetCoreVersion, selection, kRadProbeSetCoreSteps);
}

TextureAlbedoWorkspaceMaterialData* ReadTextureAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream,
                                                                           uint32_t selection)
{
    return ReadContainer<TextureAlbedoWorkspaceMaterialData>(stream, kTextureAlbedoWorkspaceMaterialDataVersion,
                                                             selection, kMaterialDataSteps);
}

VisibilityData* ReadVisibilityData(Geo::IGeoStream& stream)
{
    int32_t length = 0;
    if (!ReadValue(stream, length))
        return nullptr;
    if (length < 0 || !StreamHolds(stream, uint64_t(length)))
        return nullptr;
    void* storage = Geo::GeoAlignedMalloc(sizeof(VisibilityData), kBlockAlignment);
    if (!storage)
        return nullptr;
    VisibilityData* object = new (storage) VisibilityData();
    object->block.length = length;
    bool ok = true;
    if (length > 0)
    {
        object->block.data = Geo::GeoAlignedMalloc(size_t(length), kBlockAlignment);
        ok = object->block.data && stream.Read(object->block.data, 1, size_t(length)) == size_t(length);
    }
    if (!ok || !stream.IsOk())
    {
        ReleaseVisibilityData(object);
        return nullptr;
    }
    return object;
}

void ReleaseInputWorkspace(InputWorkspace* object)
{
    ReleaseObject(object);
}

void ReleaseRadSystemCore(RadSystemCore* object)
{
    ReleaseObject(object);
}

void ReleaseRadProbeSetCore(RadProbeSetCore* object)
{
    ReleaseObject(object);
}

void ReleaseTextureAlbedoWorkspaceMaterialData(TextureAlbedoWorkspaceMaterialData* object)
{
    ReleaseObject(object);
}

void ReleaseRadCubeMapCore(RadCubeMapCore* object)
{
    ReleaseObject(object);
}

void ReleaseVisibilityData(VisibilityData* object)
{
    if (!object)
        return;
    ReleaseBlocks(&object->block, 1);
    Geo::GeoAlignedFree(object);
}

bool GetTextureAlbedoSize(const RadSystemCore* core, int32_t& width, int32_t& height)
{
    if (!core || core->header.albedoWidth <= 0 || core->header.albedoHeight <= 0)
        return false;
    width = core->header.albedoWidth;
    height = core->header.albedoHeight;
    return true;
}

bool GetOutputSize(const RadSystemCore* core, int32_t& width, int32_t& height)
{
    if (!core || core->header.outputWidth <= 0 || core->header.outputHeight <= 0)
        return false;
    width = core->header.outputWidth;
    height = core->header.outputHeight;
    return true;
}
} // namespace Enlighten
