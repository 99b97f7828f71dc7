#pragma once
// Writes a player data folder: "mainData" with the global managers and the first scene,
// and one further level, from objects made with the engine's own classes. The engine
// runtime must be started and its classes registered.
#include <map>
#include <string>
#include <vector>
#include "Tools/PlayerDataBuilder/SceneCameraObjects.h"
#include "Tools/PlayerDataBuilder/ScriptedObjectAuthoring.h"

struct PlayerDataOptions
{
    // Class names of global managers to leave out of "mainData".
    std::vector<std::string> omittedManagers;
    // Without it the folder gets only the level file.
    bool writeMainData = true;
    // Game objects stored as an older build wrote them: "m_Name" before "m_Layer" and an
    // extra "int" field, so the player must read them by field name.
    bool olderGameObjectLayout = false;
    // Stored fields of the build and player settings by path ("m_GraphicsAPIs[0]"), over
    // the builder's own.
    std::map<std::string, std::string> buildSettingsFields;
    std::map<std::string, std::string> playerSettingsFields;
    // The cameras of both scenes; empty: one full-screen camera.
    std::vector<SceneCameraSettings> sceneCameras;
    // The first scene also shows the material-colour sprites either side of the cameras' sprite.
    bool materialColorSprites = false;
    // A game script class run by a camera drawing over the first scene; none when empty.
    std::string postRenderScript;
    // Game objects of the first scene with a script component whose fields are set by name.
    std::vector<ScriptedObjectSettings> scriptedObjects;
    // A folder of readable sources (its "Build.json", scenes and prefabs): when set, the
    // build list, the managers' fields and every scene come from it instead of the builder's
    // own scenes.
    std::string contentFolder;
};

// The scenes of the build, in build order.
extern const char* const kPlayerDataScenes[2];
// The classes (namespace Game, assembly "Game.dll") of the first scene's two script
// components, the first with execution order -10, the second with 10.
extern const char* const kPlayerDataScripts[2];

// The file of the assets that more than one level's files use, beside them.
extern const char* const kSharedLevelAssetsFile;

// Creates the folder when needed; false with the reason on failure.
bool BuildPlayerData(const std::string& folder, const PlayerDataOptions& options, std::string& error);
// Builds into a temporary folder beside the folder and swaps it in only when whole; on
// failure the folder stays as it was.
bool BuildPlayerDataFolder(const std::string& folder, const PlayerDataOptions& options, std::string& error);
