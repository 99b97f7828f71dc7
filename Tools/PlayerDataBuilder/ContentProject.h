#pragma once
// The readable sources of the shipped data as one project: the build list ("Build.json")
// with the global managers' fields, the scenes it names ("Scenes/<name>.json", or a level
// described in "Levels/<name>.json", never both) and the prefabs they use
// ("Prefabs/<name>.json"), and the assets fields name ("Assets/<name>.json"). Everything is
// read and checked in form before anything is built; building a scene makes its objects with
// the engine's classes.
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Tools/PlayerDataBuilder/AnimationSources.h"
#include "Tools/PlayerDataBuilder/ContentSource.h"

struct FileObjects;
class Object;
class ObjectFileWriter;
class ShippedResourcesFile;
class TagManager;
class Texture2D;

class ContentProject
{
public:
    ContentProject();
    ~ContentProject();
    ContentProject(const ContentProject&) = delete;
    ContentProject& operator=(const ContentProject&) = delete;

    // Reads the folder's sources; false with the file, the place in it and the reason.
    bool Load(const std::string& folder, std::string& error);

    // The scene paths of the build settings, in build order ("Scenes/MainMenu.scene").
    std::vector<std::string> GetScenePaths() const;
    size_t GetSceneCount() const { return m_Build.scenes.size(); }
    // The global managers the sources give fields for, by class name, in their order.
    std::vector<std::string> GetManagerClasses() const;
    // Sets the source's fields on a manager of its class (none: nothing changes).
    bool AuthorManager(Object& manager, std::string& error);

    // Makes the objects of the scene and adds them, with the script assets of their script
    // components, to the writer; they live until the next scene is built or the project
    // goes. False with the file, the object's place and the reason.
    bool AddScene(size_t index, ObjectFileWriter& writer, std::string& error);
    // The same, adding the prefab assets the scene's fields name ({"prefabAsset": name}) to
    // prefabAssets, which is written as prefabAssetsFile beside the scene's file; without it
    // a prefab asset is an error. A file the player reads whole before the scene holds the
    // scripts and assets of its prefabs itself (sceneFile empty); one read on demand, after
    // the scene, uses those of the scene's file, named sceneFile: a script component binds
    // only to a script already read.
    bool AddScene(size_t index, ObjectFileWriter& writer, ObjectFileWriter* prefabAssets,
                  const std::string& prefabAssetsFile, const std::string& sceneFile, std::string& error);
    // The sounds fields name ({"sound": path}): the resources made from the folder's
    // "Resources/", which must outlive the scenes built; none: a sound is an error.
    void SetSounds(const ShippedResourcesFile* sounds) { m_Sounds = sounds; }
    // An asset that more than one file of the scenes from firstScene on uses (a level file or
    // its prefab assets' file) is written once, into fileName in the folder, and those files
    // refer to it there; the player reads it when first referenced. Builds those scenes
    // without writing them to learn what they use; no file when they share nothing. Call it
    // before building them to be written; earlier scenes keep their own copies. A later scene
    // using shared assets gets its prefab assets' file even without prefab assets: its first
    // object lists them, for the player to read with the scene.
    bool WriteSharedAssets(size_t firstScene, const std::string& folder, const std::string& fileName,
                           std::string& error);
    // Destroys the objects of the last scene built; call it once the scene's file is written
    // and before the objects that file was written with (its managers) go.
    void ReleaseScene();

private:
    struct Built;
    struct MadeAssets;

    bool LoadPrefab(const std::string& name, const std::string& where, std::string& error);
    // Whether the file's assets, or what they refer to, are in the shared file.
    bool UsesSharedAssets(const FileObjects& file) const;
    // The tags and layers of the sources' tag manager.
    bool MakeTagManager(std::string& error);

    std::string m_Folder;
    ContentBuildList m_Build;
    std::vector<ContentObjectFile> m_Scenes;
    // Each scene's source: "Scenes/<name>.json", or the level description "Levels/<name>.json"
    // it is made from.
    std::vector<std::string> m_SceneFiles;
    std::map<std::string, ContentObjectFile> m_Prefabs;
    // "Assets/<name>.json", every one of the folder.
    std::map<std::string, ContentAsset> m_Assets;
    // The pictures of the sprites drawn from SVG, by asset name: drawn as the sources load.
    std::map<std::string, std::vector<uint8_t>> m_SpritePictures;
    // "Animations/<name>.json": controllers and clips, made when a field names them.
    std::map<std::string, AnimationSource> m_Animations;
    TagManager* m_Tags = nullptr;
    const ShippedResourcesFile* m_Sounds = nullptr;
    // The assets made from "Assets/" and "Animations/", each once for the whole build.
    std::unique_ptr<MadeAssets> m_Made;
    std::unique_ptr<Built> m_Built;
};
