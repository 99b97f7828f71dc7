#pragma once
// The precomputed objects the kit reads from its containers, and their readers and release
// routines. A container is: magic, format version, a fixed header copied over the start of
// the object, then data blocks (two 16-bit fields, a signed 32-bit length, the bytes), all
// little-endian. Headers are ours (below); block contents are carried, not interpreted.
#include <cstdint>
#include "Platform/GIKit/GeoGuid.h"

namespace Geo
{
class IGeoStream;
}

namespace Enlighten
{
const uint32_t kContainerMagic = 0xAD105174u;
const uint32_t kInputWorkspaceVersion = 15;
const uint32_t kRadSystemCoreVersion = 32;
const uint32_t kRadProbeSetCoreVersion = 27;
const uint32_t kTextureAlbedoWorkspaceMaterialDataVersion = 3;
// The one environment resolution the solver runs at.
const int32_t kEnvironmentResolution = 8;
// Each probe's output: L1 harmonics, 4 floats for each of three channels.
const int32_t kProbeOutputBytes = 48;

// One data block; a block of length 0 has no storage.
struct DataBlock
{
    uint16_t kind;
    uint16_t flags;
    int32_t length;
    void* data; // length bytes, 16-byte aligned
};

struct InputWorkspaceHeader
{
    int32_t instanceCount;
    uint32_t reserved[3];
};

struct RadSystemCoreHeader
{
    Geo::GeoGuid systemId;
    int32_t environmentResolution;
    int32_t outputWidth;
    int32_t outputHeight;
    int32_t albedoWidth;
    int32_t albedoHeight;
    uint32_t reserved[3];
};

struct RadProbeSetCoreHeader
{
    Geo::GeoGuid probeSetId;
    int32_t environmentResolution;
    int32_t probeCount;
    uint32_t reserved[26];
};

struct TextureAlbedoWorkspaceMaterialDataHeader
{
    int32_t width;
    int32_t height;
    uint32_t reserved[2];
};

static_assert(sizeof(InputWorkspaceHeader) == 16, "container header size");
static_assert(sizeof(RadSystemCoreHeader) == 48, "container header size");
static_assert(sizeof(RadProbeSetCoreHeader) == 128, "container header size");
static_assert(sizeof(TextureAlbedoWorkspaceMaterialDataHeader) == 16, "container header size");

// Block 0, then optional blocks of selection bits 0 to 4 at indices 1 to 5.
struct InputWorkspace
{
    InputWorkspaceHeader header;
    DataBlock blocks[6];
};

// Block 0, then optional blocks of bits 0 and 1 at indices 1 and 2.
struct RadSystemCore
{
    RadSystemCoreHeader header;
    DataBlock blocks[3];
};

// Five optional blocks; the block of selection bit b is at index b (the file holds them in
// the order of bits 0, 3, 1, 2, 4).
struct RadProbeSetCore
{
    RadProbeSetCoreHeader header;
    DataBlock blocks[5];
};

// Block 0, then the optional block of bit 0 at index 1.
struct TextureAlbedoWorkspaceMaterialData
{
    TextureAlbedoWorkspaceMaterialDataHeader header;
    DataBlock blocks[2];
};

// One raw block, no header.
struct VisibilityData
{
    DataBlock block;
};

struct RadCubeMapCore
{
    Geo::GeoGuid cubeMapId;
    int32_t faceWidth;
    int32_t reserved;
    DataBlock blocks[2];
};

// Each reader answers the new object or null (a wrong magic or version, a bad length, a short
// stream); what it allocated is released on failure. Block lengths are checked against the
// bytes the stream still holds before any storage is made.
InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream, uint32_t selection);
RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream, uint32_t selection);
RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream, uint32_t selection);
TextureAlbedoWorkspaceMaterialData* ReadTextureAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream,
                                                                           uint32_t selection);
VisibilityData* ReadVisibilityData(Geo::IGeoStream& stream);

// Release the blocks, then the object; null is allowed.
void ReleaseInputWorkspace(InputWorkspace* object);
void ReleaseRadSystemCore(RadSystemCore* object);
void ReleaseRadProbeSetCore(RadProbeSetCore* object);
void ReleaseTextureAlbedoWorkspaceMaterialData(TextureAlbedoWorkspaceMaterialData* object);
void ReleaseVisibilityData(VisibilityData* object);
void ReleaseRadCubeMapCore(RadCubeMapCore* object);

// The albedo image the system's core asks for; false for a null core or one whose size is
// not positive.
bool GetTextureAlbedoSize(const RadSystemCore* core, int32_t& width, int32_t& height);
// The output atlas area of the system.
bool GetOutputSize(const RadSystemCore* core, int32_t& width, int32_t& height);
} // namespace Enlighten
