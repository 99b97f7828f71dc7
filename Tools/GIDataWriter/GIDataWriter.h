#pragma once
// Writes the precomputed GI data files (the kit's containers and the engine's normal-texture
// and chart-map images) for test fixtures and fuzz seeds, byte for byte as the readers take them.
#include <cstdint>
#include <string>
#include <vector>

namespace Enlighten
{
struct InputWorkspaceHeader;
struct RadSystemCoreHeader;
struct RadProbeSetCoreHeader;
struct TextureAlbedoWorkspaceMaterialDataHeader;
struct MaterialGuids;
} // namespace Enlighten

struct GIBlockBytes
{
    uint16_t kind = 0;
    uint16_t flags = 0;
    std::string bytes;
};

// Magic, version, the header bytes, then each block in file order.
std::string MakeGIContainer(uint32_t version, const void* header, size_t headerSize,
                            const std::vector<GIBlockBytes>& blocks);
// Six blocks: block 0, then those of selection bits 0 to 4.
std::string MakeInputWorkspaceFile(const Enlighten::InputWorkspaceHeader& header,
                                   const std::vector<GIBlockBytes>& blocks);
// Three blocks: block 0, then those of bits 0 and 1.
std::string MakeRadSystemCoreFile(const Enlighten::RadSystemCoreHeader& header, const std::vector<GIBlockBytes>& blocks);
// Five blocks, in file order (the blocks of bits 0, 3, 1, 2, 4).
std::string MakeRadProbeSetCoreFile(const Enlighten::RadProbeSetCoreHeader& header,
                                    const std::vector<GIBlockBytes>& blocks);
// Two blocks: block 0, then that of bit 0.
std::string MakeMaterialDataFile(const Enlighten::TextureAlbedoWorkspaceMaterialDataHeader& header,
                                 const std::vector<GIBlockBytes>& blocks);
// The material lookup's blocks: the surface table (block 0) and the texel map (block 1).
GIBlockBytes MakeMaterialTableBlock(const std::vector<Enlighten::MaterialGuids>& surfaces);
GIBlockBytes MakeMaterialTexelMapBlock(const std::vector<uint16_t>& indices);
// A material data file of width × height texels over those surfaces.
std::string MakeMaterialLookupFile(int32_t width, int32_t height, const std::vector<Enlighten::MaterialGuids>& surfaces,
                                   const std::vector<uint16_t>& indices);
std::string MakeVisibilityFile(const std::string& bytes);
// rgba holds width × height × 4 bytes (fewer make a truncated file).
std::string MakeNormalTextureFile(int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
std::string MakeChartMapFile(int32_t width, int32_t height, const std::vector<uint32_t>& values);

// Writes bytes to baseFolder/relativeName, making the folders on the way; false on failure.
bool WriteGIDataFile(const std::string& baseFolder, const std::string& relativeName, const std::string& bytes);
