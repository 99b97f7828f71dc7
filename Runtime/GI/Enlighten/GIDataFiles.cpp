#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include <cstring>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/GI/Enlighten/GIChartMap.h"
#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include "Runtime/GI/Enlighten/RadiosityNormalTexture.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"

namespace
{
const uint32_t kGIOpenFlags = 3;

std::string PlatformTag(const char* tag)
{
    return std::string(tag) + "." + GetGIPlatformName(-1);
}

template <class Object>
bool ReadWhole(Geo::IGeoStream& stream, Object& value)
{
    return stream.Read(&value, sizeof(Object), 1) == 1;
}

// Opens the file of one kind, parses it and reports a failed parse; parse gets the stream and
// the file's size.
template <class Object, class Parse>
bool LoadGIObject(Object*& out, const std::string& baseFolder, const Geo::GeoGuid& id, const std::string& tag,
                  Parse parse)
{
    out = nullptr;
    const std::string relativeName = GetGIFileName(id, tag.c_str());
    FileAccessor file;
    if (!OpenGIFile(file, baseFolder, relativeName))
        return false;
    OrvexGeoStream stream(file);
    Object* object = parse(stream, file.Size());
    if (object == nullptr)
    {
        std::string message;
        FormatString(message, "Failed reading from: '%s'.\n", relativeName.c_str());
        ErrorString(message.c_str());
        return false;
    }
    out = object;
    return true;
}
} // namespace

GIChartMap* CreateGIChartMap()
{
    GIChartMap* map = ORVEX_NEW(GIChartMap, kMemGI)();
    map->values = nullptr;
    map->width = 0;
    map->height = 0;
    return map;
}

void DestroyGIChartMap(GIChartMap* map)
{
    if (map == nullptr)
        return;
    if (map->values)
        ORVEX_FREE(kMemGI, map->values);
    ORVEX_DELETE(map, kMemGI);
}

void ReleaseRadiosityNormalTexture(RadiosityNormalTexture* texture)
{
    Geo::GeoAlignedFree(texture);
}

std::string GetGIBaseFolder(const std::string& scenePath)
{
    return PathAppendComponent(PathAppendComponent(PathParentDirectory(scenePath), "GI"),
                               PathStripExtension(PathLastComponent(scenePath)));
}

std::string GetGIFileName(const Geo::GeoGuid& id, const char* tag)
{
    Hash128 hash;
    std::memcpy(hash.hashData.u8, &id, sizeof(id));
    const std::string hex = Hash128ToString(hash);
    return hex.substr(0, 2) + "/" + hex + "." + tag;
}

const char* GetGIPlatformName(int platform)
{
    // One platform is built for; every index names it.
    (void)platform;
    return "neo";
}

bool OpenGIFile(FileAccessor& file, const std::string& baseFolder, const std::string& relativeName)
{
    std::string path = PathAppendComponent(baseFolder, relativeName);
    if (!IsAbsoluteFilePath(baseFolder.c_str()))
        path = PathToAbsolutePath(path.c_str());
    bool opened = file.Open(FileEntry(path.c_str()), kFileRead, kGIOpenFlags);
    if (!opened && baseFolder.rfind("archive:/", 0) == 0)
    {
        const std::string archived =
            PathAppendComponent(PathAppendComponent(PathParentDirectory(PathParentDirectory(baseFolder)), "Lightmaps"),
                                relativeName);
        opened = file.Open(FileEntry(archived.c_str()), kFileRead, kGIOpenFlags);
    }
    if (!opened)
    {
        std::string message;
        FormatString(message, "Failed opening GI file: '%s'.\n", relativeName.c_str());
        ErrorString(message.c_str());
    }
    return opened;
}

RadiosityNormalTexture* ReadRadiosityNormalTexture(Geo::IGeoStream& stream, uint64_t size)
{
    int32_t width = 0, height = 0;
    if (!ReadWhole(stream, width) || !ReadWhole(stream, height) || width < 0 || height < 0)
        return nullptr;
    const uint64_t texels = uint64_t(width) * uint64_t(height);
    if (size < 8 || texels * 4 > size - 8)
        return nullptr;
    RadiosityNormalTexture* texture =
        static_cast<RadiosityNormalTexture*>(Geo::GeoAlignedMalloc(size_t(texels * 4 + 16), 16));
    if (texture == nullptr)
        return nullptr;
    texture->width = width;
    texture->height = height;
    texture->texels = reinterpret_cast<uint8_t*>(texture) + 16;
    if (texels != 0 && stream.Read(texture->texels, 4, size_t(texels)) != texels)
    {
        ReleaseRadiosityNormalTexture(texture);
        return nullptr;
    }
    return texture;
}

GIChartMap* ReadChartMap(Geo::IGeoStream& stream, uint64_t size)
{
    GIChartMap* map = CreateGIChartMap();
    int32_t width = 0, height = 0;
    if (!ReadWhole(stream, width) || !ReadWhole(stream, height))
    {
        DestroyGIChartMap(map);
        return nullptr;
    }
    map->width = width;
    map->height = height;
    const int64_t count = int64_t(width) * int64_t(height);
    if (count <= 0)
        return map;
    // Negative sides with a positive product hold no chart either: refuse them.
    if (width < 0 || size < 8 || uint64_t(count) * 4 > size - 8)
    {
        DestroyGIChartMap(map);
        return nullptr;
    }
    map->values = static_cast<uint32_t*>(ORVEX_MALLOC_NULL(kMemGI, size_t(count) * 4, 16));
    if (map->values == nullptr || stream.Read(map->values, 4, size_t(count)) != size_t(count))
    {
        DestroyGIChartMap(map);
        return nullptr;
    }
    return map;
}

bool LoadInputWorkspace(Enlighten::InputWorkspace*& out, const std::string& baseFolder, const Geo::GeoGuid& id, int)
{
    return LoadGIObject(out, baseFolder, id, PlatformTag("iws"), [](Geo::IGeoStream& stream, uint64_t) {
        return Enlighten::ReadInputWorkspace(stream, kGIInputWorkspaceSelection);
    });
}

bool LoadVisibilityData(Enlighten::VisibilityData*& out, const std::string& baseFolder, const Geo::GeoGuid& id, int)
{
    return LoadGIObject(out, baseFolder, id, "vis",
                        [](Geo::IGeoStream& stream, uint64_t) { return Enlighten::ReadVisibilityData(stream); });
}

bool LoadMaterialData(Enlighten::TextureAlbedoWorkspaceMaterialData*& out, const std::string& baseFolder,
                      const Geo::GeoGuid& id, int)
{
    return LoadGIObject(out, baseFolder, id, "taw", [](Geo::IGeoStream& stream, uint64_t) {
        return Enlighten::ReadTextureAlbedoWorkspaceMaterialData(stream, kGIMaterialDataSelection);
    });
}

bool LoadRadSystemCore(Enlighten::RadSystemCore*& out, const std::string& baseFolder, const Geo::GeoGuid& id, int)
{
    return LoadGIObject(out, baseFolder, id, PlatformTag("rsc"), [](Geo::IGeoStream& stream, uint64_t) {
        return Enlighten::ReadRadSystemCore(stream, kGISystemCoreSelection);
    });
}

bool LoadRadiosityNormalTexture(RadiosityNormalTexture*& out, const std::string& baseFolder, const Geo::GeoGuid& id,
                                int)
{
    return LoadGIObject(out, baseFolder, id, "rnt", ReadRadiosityNormalTexture);
}

bool LoadChartMap(GIChartMap*& out, const std::string& baseFolder, const Geo::GeoGuid& id, int)
{
    return LoadGIObject(out, baseFolder, id, "ecm", ReadChartMap);
}

bool LoadRadProbeSetCore(Enlighten::RadProbeSetCore*& out, const std::string& baseFolder, const Geo::GeoGuid& id,
                         int)
{
    return LoadGIObject(out, baseFolder, id, PlatformTag("rpc"), [](Geo::IGeoStream& stream, uint64_t) {
        return Enlighten::ReadRadProbeSetCore(stream, kGIProbeSetCoreSelection);
    });
}
