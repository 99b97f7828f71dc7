#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "Tools/PlayerDataBuilder/AudioResourceWriter.h"
#include "Tools/PlayerDataBuilder/ApplicationPackageWriter.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include "Platform/Posix/DurableFile.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Misc/EngineVersion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/BuiltinShaderNames.h"
#include "Tools/PlayerDataBuilder/ContentProject.h"
#include "Tools/PlayerDataBuilder/FieldMapTransfer.h"
#include "Tools/PlayerDataBuilder/GraphicsSettingsAuthoring.h"
#include "Tools/PlayerDataBuilder/InputSettingsAuthoring.h"
#include "Tools/PlayerDataBuilder/MaterialColorSprites.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/PostRenderScriptCamera.h"
#include "Tools/PlayerDataBuilder/QualitySettingsAuthoring.h"
#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"
#include "Tools/PlayerDataBuilder/ShippedPlaythroughs.h"
#include "Tools/PlayerDataBuilder/ShippedResources.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

using Orvex::GameObject;

const char* const kPlayerDataScenes[2] = {"Scenes/Main.scene", "Scenes/Pitch.scene"};
const char* const kPlayerDataScripts[2] = {"FirstUpdateLogger", "SecondUpdateLogger"};
const char* const kSharedLevelAssetsFile = "levelassets.assets";

namespace
{
const char* const kGlobalManagers[] = {
    "PlayerSettings",        "InputManager",       "TagManager", "TimeManager", "BuildSettings",
    "RuntimeInitializeOnLoadManager", "DelayedCallManager", "ResourceManager", "CloudWebServicesManager",
    "MonoManager", "ScriptMapper",
    "GraphicsSettings",
    "QualitySettings",
};

// The script assemblies of the build, in load order.
const char* const kScriptAssemblies[] = {"OrvexEngine.dll", "Game.dll"};

// Objects made for one file, destroyed when the file is written.
class FileContents
{
public:
    explicit FileContents(const PlayerDataOptions& options)
    {
        if (options.olderGameObjectLayout)
        {
            const StoredLayoutChange change{.swappedFirst = "m_Layer", .swappedSecond = "m_Name",
                                             .extraName = "m_RetiredFlags", .extraBefore = "m_Tag", .extraValue = 3};
            m_Writer.SetLayoutChange(GameObject::kClassID, change);
        }
    }

    ~FileContents()
    {
        for (GameObject* root : m_Roots)
            DestroyGameObjectHierarchy(*root);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    Object* AddManager(const char* className)
    {
        const int classID = Object::StringToClassID(className);
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        if (manager == nullptr)
            return nullptr;
        manager->Reset();
        manager->SetName(className);
        m_Objects.push_back(manager);
        m_Writer.Add(*manager);
        return manager;
    }

    // A root with the named children, each with a Transform.
    void AddHierarchy(const char* rootName, std::initializer_list<const char*> children)
    {
        GameObject& root = CreateGameObjectWithComponents(rootName, "Transform", nullptr);
        m_Roots.push_back(&root);
        AddGameObject(root);
        for (const char* name : children)
        {
            GameObject& child = CreateGameObjectWithComponents(name, "Transform", nullptr);
            child.GetTransformPtr()->SetParent(root.GetTransformPtr());
            AddGameObject(child);
        }
    }

    // A script asset of the file, naming a class of the game's assembly.
    MonoScript* AddScript(const char* className, int executionOrder)
    {
        Object* produced = Object::Produce(ClassID(MonoScript), 0, kMemBaseObject, ObjectCreationMode::Default);
        if (produced == nullptr)
            return nullptr;
        MonoScript* script = static_cast<MonoScript*>(produced);
        script->Reset();
        script->Init("", className, "Game", "Game.dll", false);
        script->SetName(className);
        script->SetExecutionOrder(executionOrder);
        m_Objects.push_back(script);
        m_Writer.Add(*script);
        return script;
    }

    // A root game object with a Transform and a script component running the script.
    void AddScriptedObject(const char* name, MonoScript& script)
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", "MonoBehaviour", nullptr);
        m_Roots.push_back(&gameObject);
        AddGameObject(gameObject);
        auto* component = static_cast<MonoBehaviour*>(gameObject.GetComponentByClassID(ClassID(MonoBehaviour)));
        component->SetScriptReferenceForLoad(script.GetInstanceID());
        m_Writer.Add(*component);
    }

    bool Write(const std::string& path, std::string& error) { return m_Writer.WriteToFile(path, error); }
    ObjectFileWriter& GetWriter() { return m_Writer; }

private:
    void AddGameObject(GameObject& gameObject)
    {
        m_Writer.Add(gameObject);
        m_Writer.Add(*gameObject.GetTransformPtr());
    }

    ObjectFileWriter m_Writer;
    std::vector<Object*> m_Objects;
    std::vector<GameObject*> m_Roots;
};

void AuthorBuildSettings(BuildSettings& settings, const PlayerDataOptions& options, ContentProject* content)
{
    datafields::FieldMap fields;
    std::vector<std::string> scenes(std::begin(kPlayerDataScenes), std::end(kPlayerDataScenes));
    if (content != nullptr)
        scenes = content->GetScenePaths();
    fields["scenes.size"] = std::to_string(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i)
        fields["scenes[" + std::to_string(i) + "]"] = scenes[i];
    fields["m_Version"] = ORVEX_ENGINE_VERSION;
    // ES 3 first: the built-in shaders' programs are GLSL ES 3.00.
    fields["m_GraphicsAPIs.size"] = "2";
    fields["m_GraphicsAPIs[0]"] = "11";
    fields["m_GraphicsAPIs[1]"] = "8";
    for (const auto& field : options.buildSettingsFields)
        fields[field.first] = field.second;
    datafields::AssignFields(settings, fields);
}

void AuthorPlayerSettings(PlayerSettings& settings, const PlayerDataOptions& options)
{
    datafields::FieldMap fields;
    fields["companyName"] = "Orvex";
    fields["productName"] = "Orvex Football";
    for (const auto& field : options.playerSettingsFields)
        fields[field.first] = field.second;
    datafields::AssignFields(settings, fields);
}

// A scene of the sources into its file, and the prefab assets its fields name and the list of
// shared assets to read with it, when there are any, into prefabAssetsFile beside it (see
// ContentProject::AddScene for sceneFile).
bool WriteContentScene(ContentProject& content, size_t index, FileContents& contents, const std::string& path,
                       const std::string& prefabAssetsFile, const std::string& sceneFile, std::string& error)
{
    ObjectFileWriter prefabAssets;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return content.AddScene(index, contents.GetWriter(), &prefabAssets, prefabAssetsFile, sceneFile, error) &&
           contents.Write(path, error) &&
           (prefabAssets.GetObjectCount() == 0 || prefabAssets.WriteToFile(folder + "/" + prefabAssetsFile, error));
}

bool WriteMainData(const std::string& path, const PlayerDataOptions& options, ContentProject* content,
                   ShippedResourcesFile& resourcesFile, std::string& error)
{
    BuiltinShaderNames builtinShaderNames;
    ScriptMapper* builtinShaders = nullptr;
    FileContents contents(options);
    std::vector<std::string> managers(std::begin(kGlobalManagers), std::end(kGlobalManagers));
    // Managers the sources give fields for that the builder does not make by itself.
    if (content != nullptr)
        for (const std::string& name : content->GetManagerClasses())
            if (std::find(managers.begin(), managers.end(), name) == managers.end())
                managers.push_back(name);
    for (const std::string& managerName : managers)
    {
        const char* name = managerName.c_str();
        const auto& omitted = options.omittedManagers;
        if (std::find(omitted.begin(), omitted.end(), name) != omitted.end())
            continue;
        Object* manager = contents.AddManager(name);
        if (manager == nullptr)
        {
            error = std::string("the class ") + name + " cannot be produced";
            return false;
        }
        if (manager->GetClassID() == BuildSettings::kClassID)
            AuthorBuildSettings(static_cast<BuildSettings&>(*manager), options, content);
        else if (manager->GetClassID() == PlayerSettings::kClassID)
            AuthorPlayerSettings(static_cast<PlayerSettings&>(*manager), options);
        else if (manager->GetClassID() == ScriptMapper::kClassID)
        {
            builtinShaders = static_cast<ScriptMapper*>(manager);
            if (!builtinShaderNames.Add(*builtinShaders, contents.GetWriter(), error))
                return false;
        }
        else if (manager->GetClassID() == ClassID(GraphicsSettings) && builtinShaders != nullptr)
            AuthorGraphicsSettings(static_cast<GraphicsSettings&>(*manager), *builtinShaders);
        else if (manager->GetClassID() == InputManager::kClassID)
            AuthorInputSettings(static_cast<InputManager&>(*manager));
        else if (manager->GetClassID() == QualitySettings::kClassID)
            AuthorQualitySettings(static_cast<QualitySettings&>(*manager));
        else if (manager->GetClassID() == ClassID(ResourceManager))
            resourcesFile.Register(static_cast<ResourceManager&>(*manager), contents.GetWriter());
        else if (manager->GetClassID() == MonoManager::kClassID)
        {
            static_cast<MonoManager&>(*manager).GetAssemblyNames().assign(std::begin(kScriptAssemblies),
                                                                          std::end(kScriptAssemblies));
            // Kept by the manager, so that the resources' components read later find it.
            if (const Object* script = resourcesFile.GetComponentScript())
                static_cast<MonoManager&>(*manager).GetScripts().insert(script->GetInstanceID());
        }
        if (content != nullptr && !content->AuthorManager(*manager, error))
            return false;
        // The shell's launch keys follow the settings as the sources left them.
        if (manager->GetClassID() == PlayerSettings::kClassID &&
            !WriteApplicationPackage(std::filesystem::path(path).parent_path().string(),
                                     static_cast<PlayerSettings&>(*manager), error))
            return false;
    }
    if (content != nullptr)
    {
        // The first scene's assets file holds the shipped textures, so its prefab assets have
        // a file of their own, read when first referenced.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const bool written =
            WriteContentScene(*content, 0, contents, path, "prefabassets0.assets", "mainData", error) &&
            (resourcesFile.Empty() || resourcesFile.Write(folder + "/resources.assets", error));
        content->ReleaseScene();
        return written;
    }
    contents.AddHierarchy("Root", {"Child"});
    // Two script components whose Update runs in execution order, the later script first in
    // the file.
    MonoScript* late = contents.AddScript(kPlayerDataScripts[1], 10);
    MonoScript* early = contents.AddScript(kPlayerDataScripts[0], -10);
    if (late == nullptr || early == nullptr)
    {
        error = "the class MonoScript cannot be produced";
        return false;
    }
    contents.AddScriptedObject("SecondLogger", *late);
    contents.AddScriptedObject("FirstLogger", *early);
    MaterialColorSprites colorSprites;
    if (options.materialColorSprites &&
        !colorSprites.Add(contents.GetWriter(), contents.AddScript(kMaterialColorScriptClass, 0), error))
        return false;
    PostRenderScriptCamera drawing;
    if (!options.postRenderScript.empty() &&
        !drawing.Add(contents.GetWriter(), contents.AddScript(options.postRenderScript.c_str(), 0), error))
        return false;
    ScriptedObjects scripted;
    if (!scripted.Add(contents.GetWriter(), options.scriptedObjects, [&](const char* name) { return contents.AddScript(name, 0); }, error))
        return false;
    SceneCameraObjects view;
    return view.Add(contents.GetWriter(), options.sceneCameras, true, error) && contents.Write(path, error);
}

// A level of the sources, with the scene settings every level file holds.
bool WriteContentLevel(const std::string& path, const PlayerDataOptions& options, ContentProject& content,
                       size_t index, std::string& error)
{
    FileContents contents(options);
    if (contents.AddManager("RenderSettings") == nullptr || contents.AddManager("LightmapSettings") == nullptr)
    {
        error = "the scene settings cannot be produced";
        return false;
    }
    // The scene's prefab assets go in the assets file the player loads with the scene.
    const bool written = WriteContentScene(content, index, contents, path,
                                           "sharedassets" + std::to_string(index) + ".assets", "", error);
    content.ReleaseScene();
    return written;
}

bool WriteLevel(const std::string& path, const PlayerDataOptions& options, std::string& error)
{
    FileContents contents(options);
    contents.AddHierarchy("Pitch", {"Goal", "Ball"});
    contents.AddManager("RenderSettings");
    contents.AddManager("LightmapSettings");
    RendererLevelObjects renderers;
    SceneCameraObjects view;
    return renderers.Add(contents.GetWriter(), error) &&
           view.Add(contents.GetWriter(), options.sceneCameras, false, error) && contents.Write(path, error);
}
} // namespace

bool BuildPlayerData(const std::string& folder, const PlayerDataOptions& options, std::string& error)
{
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code)
    {
        error = "cannot create " + folder + ": " + code.message();
        return false;
    }
    // Made before the scenes, whose fields may name its sounds, and kept until they are written.
    ShippedResourcesFile resourcesFile;
    // Every source is read and checked before anything is written.
    std::unique_ptr<ContentProject> content;
    if (!options.contentFolder.empty())
    {
        content = std::make_unique<ContentProject>();
        std::vector<ShippedResource> resources;
        if (!content->Load(options.contentFolder, error) ||
            !ReadShippedResources(options.contentFolder + "/Resources", resources, error) ||
            !resourcesFile.Make(resources, "resources.assets", error))
            return false;
        content->SetSounds(&resourcesFile);
    }
    if (options.writeMainData && !WriteBuiltinResources(folder, error))
        return false;
    if (!options.contentFolder.empty() && !CopyShippedPlaythroughs(options.contentFolder, folder, error))
        return false;
    if (options.writeMainData && !WriteMainData(folder + "/mainData", options, content.get(), resourcesFile, error))
        return false;
    // The assets several levels use go once into a file of their own, which their level
    // and prefab assets' files refer to; the first scene keeps its own.
    bool levels = content == nullptr || content->WriteSharedAssets(1, folder, kSharedLevelAssetsFile, error);
    if (content != nullptr)
        for (size_t i = 1; levels && i < content->GetSceneCount(); ++i)
            levels = WriteContentLevel(folder + "/level" + std::to_string(i - 1), options, *content, i, error);
    else
        levels = WriteLevel(folder + "/level0", options, error);
    return levels &&
           (!options.writeMainData || WriteTextureAssets(folder + "/sharedassets0.assets", error)) &&
           (!options.writeMainData || WriteAudioResource(folder + "/sharedassets0.resource", error));
}

bool BuildPlayerDataFolder(const std::string& folder, const PlayerDataOptions& options, std::string& error)
{
    std::error_code code;
    const std::filesystem::path target(folder);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), code);
    const std::string building = folder + ".building";
    std::filesystem::remove_all(building, code);
    if (!BuildPlayerData(building, options, error))
    {
        std::filesystem::remove_all(building, code);
        return false;
    }
    bool displaced = false;
    if (!ReplaceFolderDurably(building, folder, &displaced))
    {
        error = "cannot put " + building + " in the place of " + folder;
        std::filesystem::remove_all(building, code);
        return false;
    }
    // The exchange left the old folder in the temporary one's place.
    std::filesystem::remove_all(building, code);
    return true;
}
