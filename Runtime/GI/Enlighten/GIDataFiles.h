#pragma once
// Where the precomputed GI files of a scene lie and the readers that load each kind: one file
// per object and kind, "<2 hex>/<32 hex>.<tag>" below the scene's GI folder.
#include <cstdint>
#include <string>
#include "Platform/GIKit/GeoGuid.h"

class FileAccessor;
struct GIChartMap;
struct RadiosityNormalTexture;
namespace Enlighten
{
struct InputWorkspace;
struct RadProbeSetCore;
struct RadSystemCore;
struct TextureAlbedoWorkspaceMaterialData;
struct VisibilityData;
} // namespace Enlighten

// Block selections the readers pass to the kit.
enum
{
    kGIInputWorkspaceSelection = 4,
    kGISystemCoreSelection = 0,
    kGIMaterialDataSelection = 1,
    kGIProbeSetCoreSelection = 255,
};

// The scene's GI folder: "<scene folder>/GI/<scene name without extension>".
std::string GetGIBaseFolder(const std::string& scenePath);
std::string GetGIFileName(const Geo::GeoGuid& id, const char* tag);
// Index -1 is the running platform.
const char* GetGIPlatformName(int platform);
// Opens base/relative for reading; an "archive:/" base is retried in the archive's
// "Lightmaps" folder. Logs and answers false when neither opens.
bool OpenGIFile(FileAccessor& file, const std::string& baseFolder, const std::string& relativeName);

// Each answers true with the new object in out; on failure out is null and the failure is logged.
bool LoadInputWorkspace(Enlighten::InputWorkspace*& out, const std::string& baseFolder, const Geo::GeoGuid& id,
                        int platform = -1);
bool LoadVisibilityData(Enlighten::VisibilityData*& out, const std::string& baseFolder, const Geo::GeoGuid& id,
                        int platform = -1);
bool LoadMaterialData(Enlighten::TextureAlbedoWorkspaceMaterialData*& out, const std::string& baseFolder,
                      const Geo::GeoGuid& id, int platform = -1);
bool LoadRadSystemCore(Enlighten::RadSystemCore*& out, const std::string& baseFolder, const Geo::GeoGuid& id,
                       int platform = -1);
bool LoadRadiosityNormalTexture(RadiosityNormalTexture*& out, const std::string& baseFolder, const Geo::GeoGuid& id,
                                int platform = -1);
bool LoadChartMap(GIChartMap*& out, const std::string& baseFolder, const Geo::GeoGuid& id, int platform = -1);
bool LoadRadProbeSetCore(Enlighten::RadProbeSetCore*& out, const std::string& baseFolder, const Geo::GeoGuid& id,
                         int platform = -1);

// The engine's two image formats, read from a kit stream whose data holds size bytes; null
// on a short or bad file. Sizes are computed in 64 bits and bounded by size before allocating.
namespace Geo
{
class IGeoStream;
}
RadiosityNormalTexture* ReadRadiosityNormalTexture(Geo::IGeoStream& stream, uint64_t size);
GIChartMap* ReadChartMap(Geo::IGeoStream& stream, uint64_t size);
