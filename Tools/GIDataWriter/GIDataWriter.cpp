#include "Tools/GIDataWriter/GIDataWriter.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include "Platform/GIKit/MaterialGuidsLookup.h"
#include "Platform/GIKit/PrecomputedData.h"

namespace
{
template <class T>
void Append(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}
} // namespace

std::string MakeGIContainer(uint32_t version, const void* header, size_t headerSize,
                            const std::vector<GIBlockBytes>& blocks)
{
    std::string out;
    Append(out, Enlighten::kContainerMagic);
    Append(out, version);
    out.append(static_cast<const char*>(header), headerSize);
    for (const GIBlockBytes& block : blocks)
    {
        Append(out, block.kind);
        Append(out, block.flags);
        Append(out, int32_t(block.bytes.size()));
        out += block.bytes;
    }
    return out;
}

std::string MakeInputWorkspaceFile(const Enlighten::InputWorkspaceHeader& header, const std::vector<GIBlockBytes>& blocks)
{
    return MakeGIContainer(Enlighten::kInputWorkspaceVersion, &header, sizeof(header), blocks);
}

std::string MakeRadSystemCoreFile(const Enlighten::RadSystemCoreHeader& header, const std::vector<GIBlockBytes>& blocks)
{
    return MakeGIContainer(Enlighten::kRadSystemCoreVersion, &header, sizeof(header), blocks);
}

std::string MakeRadProbeSetCoreFile(const Enlighten::RadProbeSetCoreHeader& header,
                                    const std::vector<GIBlockBytes>& blocks)
{
    return MakeGIContainer(Enlighten::kRadProbeSetCoreVersion, &header, sizeof(header), blocks);
}

std::string MakeMaterialDataFile(const Enlighten::TextureAlbedoWorkspaceMaterialDataHeader& header,
                                 const std::vector<GIBlockBytes>& blocks)
{
    return MakeGIContainer(Enlighten::kTextureAlbedoWorkspaceMaterialDataVersion, &header, sizeof(header), blocks);
}

GIBlockBytes MakeMaterialTableBlock(const std::vector<Enlighten::MaterialGuids>& surfaces)
{
    GIBlockBytes block;
    for (const Enlighten::MaterialGuids& surface : surfaces)
        for (const Geo::GeoGuid* id : {&surface.instanceId, &surface.meshId, &surface.materialId})
        {
            Append(block.bytes, id->A);
            Append(block.bytes, id->B);
        }
    return block;
}

GIBlockBytes MakeMaterialTexelMapBlock(const std::vector<uint16_t>& indices)
{
    GIBlockBytes block;
    for (uint16_t index : indices)
        Append(block.bytes, index);
    return block;
}

std::string MakeMaterialLookupFile(int32_t width, int32_t height, const std::vector<Enlighten::MaterialGuids>& surfaces,
                                   const std::vector<uint16_t>& indices)
{
    Enlighten::TextureAlbedoWorkspaceMaterialDataHeader header = {};
    header.width = width;
    header.height = height;
    return MakeMaterialDataFile(header, {MakeMaterialTableBlock(surfaces), MakeMaterialTexelMapBlock(indices)});
}

std::string MakeVisibilityFile(const std::string& bytes)
{
    std::string out;
    Append(out, int32_t(bytes.size()));
    return out + bytes;
}

std::string MakeNormalTextureFile(int32_t width, int32_t height, const std::vector<uint8_t>& rgba)
{
    std::string out;
    Append(out, width);
    Append(out, height);
    out.append(reinterpret_cast<const char*>(rgba.data()), rgba.size());
    return out;
}

std::string MakeChartMapFile(int32_t width, int32_t height, const std::vector<uint32_t>& values)
{
    std::string out;
    Append(out, width);
    Append(out, height);
    for (uint32_t value : values)
        Append(out, value);
    return out;
}

bool WriteGIDataFile(const std::string& baseFolder, const std::string& relativeName, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::path(baseFolder) / relativeName;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
