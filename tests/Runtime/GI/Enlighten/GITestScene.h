#pragma once
// The GI runtime tests' scene: lightmap settings installed as the manager, the GI module
// started, and GI systems given by their scene-mapping entries (and their atlas's) and their
// precomputed files under the scene's GI folder, 8 × 8 outputs and albedo.
#include <string>
#include "Platform/GIKit/GeoGuid.h"

class LightmapSettings;
class Object;

struct GISystemFixture
{
    Geo::GeoGuid kit;  // the kit's identifier (input hash)
    Geo::GeoGuid data; // its files' identifier (radiosity hash)
    int x = 0, y = 0;  // its place in atlas 0
    int resolution = 8;
    // The material data file's bytes; empty for one without a lookup.
    std::string materialData;
};

// The atlas (64 × 64) every fixture system goes into.
extern const Geo::GeoGuid kGITestAtlas;

class GITestScene
{
public:
    // A fresh temporary folder of that name holds the scene's files.
    void Begin(const char* folderName);
    // Stops the GI module and puts the previous lightmap settings back.
    void End();

    LightmapSettings& Settings() { return *m_Settings; }
    const std::string& Folder() const { return m_Folder; }
    std::string ScenePath() const { return m_Folder + "/level.scene"; }
    // False (with a test failure) when a file cannot be written.
    bool AddSystem(const GISystemFixture& system);

private:
    std::string m_Folder;
    LightmapSettings* m_Settings = nullptr;
    Object* m_PreviousSettings = nullptr;
};
