#include "Tools/PlayerDataBuilder/ContentProject.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/AnimatorControllerAuthoring.h"
#include "Tools/PlayerDataBuilder/BuiltinAssetReference.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/LevelDescription.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/PhysicsMaterialAuthoring.h"
#include "Tools/PlayerDataBuilder/ScriptedObjectAuthoring.h"
#include "Tools/PlayerDataBuilder/ShippedResources.h"
#include "Tools/PlayerDataBuilder/StoredFieldEditor.h"
#include "Tools/SvgRasterizer/SvgRasterizer.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"

namespace
{
// The resource folder of the sprite pages a {"pageSprite": "page/key"} names.
const std::string kPageSpritePrefix = "TexturePages/";
// Prefabs inside prefabs deeper than this are taken for a cycle.
constexpr int kMaxPrefabDepth = 16;

// The engine takes several 2D colliders on one object (a keeper's watching and solid boxes);
// any other class written twice for one object is a source error.
bool RepeatableComponent(const std::string& className)
{
    const int classID = Object::StringToClassID(className.c_str());
    const int collider = Object::StringToClassID("Collider2D");
    return classID >= 0 && collider >= 0 && IsDerivedFromClassID(classID, collider);
}

// One set of fields for a component, with where it was written: references resolve from
// the file's objects.
struct FieldSet
{
    const ContentFields* fields;
    std::string where;
};

struct ExpandedComponent
{
    std::string className;
    std::string script;
    std::vector<FieldSet> fieldSets;
    Orvex::Component* component = nullptr;
};

struct ExpandedObject
{
    std::string name;
    std::string tag;
    std::string layer;
    int layerIndex = -1;
    bool active = true;
    // The file and place of the object, for messages.
    std::string where;
    std::vector<ExpandedComponent> components;
    std::vector<std::unique_ptr<ExpandedObject>> children;
    // The root of the prefab instance or scene object this one belongs to ("./" in paths).
    ExpandedObject* context = nullptr;
    Orvex::GameObject* gameObject = nullptr;
};

// The ".json" files of a folder (none when it is missing), sorted: directory order is the
// file system's, and the build must not depend on it.
std::vector<std::filesystem::path> ListSourceFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code code;
    if (std::filesystem::is_directory(folder, code))
        for (const auto& entry : std::filesystem::directory_iterator(folder, code))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string FullScriptName(const MonoScript& script)
{
    const std::string& space = script.GetNamespace();
    return space.empty() ? script.GetScriptClassName() : space + "." + script.GetScriptClassName();
}

const char* ScriptClassOfType(const char* referenceType, bool& isScript)
{
    // "PPtr<Transform>" or, for script fields, "PPtr<$Transform>" and "PPtr<$Ball>".
    static thread_local std::string inner;
    inner.assign(referenceType + 5);
    if (!inner.empty() && inner.back() == '>')
        inner.pop_back();
    isScript = !inner.empty() && inner[0] == '$';
    if (isScript)
        inner.erase(0, 1);
    return inner.c_str();
}
} // namespace

// The scripts and assets one written file holds.
struct FileObjects
{
    std::map<std::string, MonoScript*> scripts;
    std::vector<MonoScript*> scriptOrder;
    // The built-in resources' stand-ins by name (the object references take).
    std::map<std::string, Object*> assets;
    // The names of the made assets the file's objects use, in the order first named.
    std::vector<std::string> used;

    void Use(const std::string& name)
    {
        if (std::find(used.begin(), used.end(), name) == used.end())
            used.push_back(name);
    }

    void Destroy()
    {
        for (MonoScript* script : scriptOrder)
            DestroySingleObject(script);
        scripts.clear();
        scriptOrder.clear();
        assets.clear();
        used.clear();
    }
};

namespace
{
// An object of another file that objects written refer to.
struct ExternalReference
{
    Object* object;
    FileIdentifier file;
    int64_t pathID;
};

// The objects one object refers to directly.
class ReferenceCollector : public GenerateIDFunctor
{
public:
    explicit ReferenceCollector(std::set<InstanceID>& found) : m_Found(found) {}
    InstanceID GenerateInstanceID(InstanceID instanceID, uint32_t) override
    {
        if (instanceID != 0)
            m_Found.insert(instanceID);
        return instanceID;
    }

private:
    std::set<InstanceID>& m_Found;
};

// A sprite, 2D physics material or material asset of the sources; everything made for it joins
// objects in the order a file stores it, and the objects of other files it refers to join
// references. Null with the reason.
Object* MakeAsset(const std::string& name, const ContentAsset& source,
                  const std::map<std::string, ContentAsset>& sources,
                  const std::map<std::string, std::vector<uint8_t>>& pictures, std::vector<Object*>& objects,
                  std::vector<ExternalReference>& references, std::vector<Object*>& standIns, std::string& reason)
{
    Object* asset = nullptr;
    if (source.kind == ContentAsset::kSprite)
    {
        Texture2D* texture = nullptr;
        if (source.svg.empty())
            asset = CreateSolidSpriteAsset(name.c_str(), source.side, source.color, objects, texture);
        else
            // Drawings are made larger than most views show them: their mip levels keep them
            // smooth when they are drawn smaller.
            asset = CreatePictureSpriteAsset(name.c_str(), source.side, pictures.at(name).data(), objects, texture,
                                             true);
    }
    else if (source.kind == ContentAsset::kPhysicsMaterial2D)
    {
        asset = MakePhysicsMaterial2DAsset(name, source.fields, reason);
        if (asset == nullptr)
            return nullptr;
        objects.push_back(asset);
    }
    else
    {
        int64_t localIdentifier = 0;
        for (const BuiltinShaderName& builtin : GetBuiltinShaderNames())
            if (source.shader == builtin.shaderName)
                localIdentifier = builtin.localIdentifier;
        if (localIdentifier == 0)
        {
            reason = "the asset " + name + " names no built-in shader " + source.shader;
            return nullptr;
        }
        // A live shader that only gives the reference an identity: the player loads the real one.
        auto* standIn = static_cast<Shader*>(
            Object::Produce(ClassID(Shader), 0, kMemBaseObject, ObjectCreationMode::Default));
        if (standIn == nullptr)
            return nullptr;
        standIn->Reset();
        standIns.push_back(standIn);
        FileIdentifier resources;
        resources.pathName = kBuiltinResourcesReference;
        references.push_back(ExternalReference{standIn, resources, localIdentifier});
        Material* material = Material::CreateMaterial(*standIn, 0);
        if (material == nullptr)
            return nullptr;
        material->SetName(name.c_str());
        objects.push_back(material);
        const ContentReferenceResolver none = [](const ContentValue&, const char*, InstanceID&, std::string& why) {
            why = "assets reference nothing";
            return false;
        };
        if (!SetStoredFields(*material, source.fields, none, reason))
        {
            reason = "the asset " + name + ": " + reason;
            return nullptr;
        }
        if (!source.texture.empty())
        {
            // The picture gets a texture of its own, kept in the file beside the material.
            const ContentAsset& picture = sources.at(source.texture);
            const std::string textureName = name + "Texture";
            Texture2D* texture = nullptr;
            if (picture.svg.empty())
                CreateSolidSpriteAsset(textureName.c_str(), picture.side, picture.color, objects, texture);
            else
                CreatePictureSpriteAsset(textureName.c_str(), picture.side,
                                         pictures.at(source.texture).data(), objects, texture);
            if (texture == nullptr)
            {
                reason = "the asset " + name + ": the texture of " + source.texture + " cannot be made";
                return nullptr;
            }
            // It repeats, so that a material scrolling its texture (the HUD's radial
            // bars) wraps round; the particles' pictures are clear at their edges.
            texture->SetWrapMode(kTexWrapRepeat);
            // Saved directly: the stand-in shader has no property the setter could find.
            OrvexTexEnv saved;
            saved.m_Texture = PPtr<Texture>(texture);
            material->GetWritableSavedProperties().m_TexEnvs[PropertyNameToIndex("_MainTex")] = saved;
        }
        asset = material;
    }
    if (asset == nullptr)
        reason = "the asset " + name + " cannot be made";
    return asset;
}
} // namespace

// Every scene's asset of a name is the same, so each is made once and lives as long as the
// project; the files that use it either hold it or refer to the shared file holding it.
struct ContentProject::MadeAssets
{
    struct Asset
    {
        // What the file holding it stores, in order.
        std::vector<Object*> objects;
        // Objects of other files they refer to, named in each file that holds them.
        std::vector<ExternalReference> references;
        // The other made assets they refer to (an animator controller's clips).
        std::vector<std::string> uses;
        // The files of the surveyed scenes that use it.
        std::set<size_t> files;
        // Path IDs of the objects in the shared file; empty when files keep their own.
        std::vector<int64_t> sharedPathIDs;
    };

    // By name, as MakeAnimationAsset enters them.
    std::map<std::string, Object*> byName;
    std::map<std::string, Asset> assets;
    std::vector<std::string> order;
    std::map<InstanceID, std::string> owners;
    std::vector<Object*> standIns;
    // Objects of an asset that could not be made whole.
    std::vector<Object*> discarded;
    std::string sharedFile;
    size_t firstSharingScene = 0;

    Asset& Enter(const std::string& name, Object& asset)
    {
        byName[name] = &asset;
        order.push_back(name);
        return assets[name];
    }

    // Once an asset's objects are all made: which other assets they refer to.
    void Finish(const std::string& name)
    {
        Asset& asset = assets.at(name);
        for (Object* object : asset.objects)
            owners[object->GetInstanceID()] = name;
        std::set<InstanceID> found;
        ReferenceCollector collector(found);
        for (Object* object : asset.objects)
        {
            PPtrRemapTransfer transfer(0, collector, false);
            object->VirtualRedirectTransfer(transfer);
        }
        for (InstanceID id : found)
        {
            auto owner = owners.find(id);
            if (owner != owners.end() && owner->second != name &&
                std::find(asset.uses.begin(), asset.uses.end(), owner->second) == asset.uses.end())
                asset.uses.push_back(owner->second);
        }
        // By name, so that the files' order does not follow the instance IDs.
        std::sort(asset.uses.begin(), asset.uses.end());
    }

    // The file uses the assets and what they refer to.
    void MarkUsed(const std::vector<std::string>& names, size_t file)
    {
        std::vector<std::string> pending(names.begin(), names.end());
        while (!pending.empty())
        {
            Asset& asset = assets.at(pending.back());
            pending.pop_back();
            if (asset.files.insert(file).second)
                pending.insert(pending.end(), asset.uses.begin(), asset.uses.end());
        }
    }

    ~MadeAssets()
    {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
        {
            std::vector<Object*>& objects = assets[*it].objects;
            for (auto object = objects.rbegin(); object != objects.rend(); ++object)
                DestroySingleObject(*object);
        }
        for (Object* object : discarded)
            DestroySingleObject(object);
        for (Object* standIn : standIns)
            DestroySingleObject(standIn);
    }
};

struct ContentProject::Built
{
    std::unique_ptr<BuilderScriptHost> host;
    std::vector<std::unique_ptr<ExpandedObject>> roots;
    // The scene's objects and the prefab assets' roots.
    std::vector<Orvex::GameObject*> gameObjects;
    // The scene's file, and the file of the prefab assets its fields name.
    FileObjects level;
    FileObjects prefabs;
    // The prefab assets by name, and in the order they were first named.
    std::map<std::string, std::vector<std::unique_ptr<ExpandedObject>>> prefabAssets;
    std::vector<ExpandedObject*> prefabOrder;
    std::vector<Object*> builtinStandIns;
    // The shared assets the player reads with the scene, first in the prefab assets' file.
    PreloadData* preload = nullptr;

    ~Built()
    {
        if (preload != nullptr)
            DestroySingleObject(preload);
        for (Orvex::GameObject* gameObject : gameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        level.Destroy();
        prefabs.Destroy();
        for (Object* standIn : builtinStandIns)
            DestroySingleObject(standIn);
    }
};

ContentProject::ContentProject() : m_Made(std::make_unique<MadeAssets>()) {}

ContentProject::~ContentProject()
{
    // The scenes' objects refer to the assets.
    m_Built.reset();
    m_Made.reset();
    if (m_Tags != nullptr)
        DestroySingleObject(m_Tags);
}

bool ContentProject::Load(const std::string& folder, std::string& error)
{
    m_Folder = folder;
    std::string text;
    const std::string buildFile = folder + "/Build.json";
    if (!ReadContentText(buildFile, text, error) ||
        !ReadContentBuildList(text.data(), text.size(), buildFile, m_Build, error))
        return false;
    m_Scenes.assign(m_Build.scenes.size(), ContentObjectFile());
    m_SceneFiles.assign(m_Build.scenes.size(), std::string());
    // The described levels by their scene's index, kept until their pieces' scripts are checked.
    std::map<size_t, LevelDescription> described;
    for (size_t i = 0; i < m_Build.scenes.size(); ++i)
    {
        const std::string& name = m_Build.scenes[i];
        const std::string sceneFile = folder + "/Scenes/" + name + ".json";
        const std::string levelFile = folder + "/Levels/" + name + ".json";
        std::error_code code;
        const bool written = std::filesystem::exists(sceneFile, code);
        const bool isDescribed = std::filesystem::exists(levelFile, code);
        if (written && isDescribed)
        {
            error = levelFile + ": the level is also the scene file " + sceneFile + "; one of them must go";
            return false;
        }
        if (!written && !isDescribed)
        {
            error = buildFile + ": scenes[" + std::to_string(i) + "]: the scene " + name + " has neither " +
                    sceneFile + " nor " + levelFile;
            return false;
        }
        m_SceneFiles[i] = written ? sceneFile : levelFile;
        if (written)
        {
            if (!ReadContentText(sceneFile, text, error) ||
                !ReadContentObjectFile(text.data(), text.size(), sceneFile, false, m_Scenes[i], error))
                return false;
            continue;
        }
        LevelDescription& level = described[i];
        if (!ReadContentText(levelFile, text, error) ||
            !ReadLevelDescription(text.data(), text.size(), levelFile, level, error))
            return false;
        for (const LevelPiece& piece : level.pieces)
            if (!std::filesystem::is_regular_file(folder + "/Prefabs/" + piece.prefab + ".json", code))
            {
                error = levelFile + ": " + piece.where + ".prefab: no prefab " + piece.prefab + " in " + folder +
                        "/Prefabs";
                return false;
            }
        MakeLevelScene(level, m_Scenes[i]);
    }
    // Every prefab file is checked, used or not; then every prefab a source names must be there.
    for (const std::filesystem::path& path : ListSourceFiles(folder + "/Prefabs"))
        if (!LoadPrefab(path.stem().string(), path.string(), error))
            return false;
    // Every prefab a scene or prefab names; with the file that names it.
    std::vector<std::pair<const ContentObject*, std::string>> pending;
    for (size_t i = 0; i < m_Scenes.size(); ++i)
        for (const ContentObject& object : m_Scenes[i].objects)
            pending.emplace_back(&object, m_SceneFiles[i]);
    while (!pending.empty())
    {
        const auto [object, file] = pending.back();
        pending.pop_back();
        if (!object->prefab.empty() && m_Prefabs.count(object->prefab) == 0)
        {
            if (!LoadPrefab(object->prefab, file + ": " + object->where, error))
                return false;
            pending.emplace_back(&m_Prefabs[object->prefab].objects[0],
                                 folder + "/Prefabs/" + object->prefab + ".json");
        }
        for (const ContentObject& child : object->children)
            pending.emplace_back(&child, file);
    }
    // A piece changes the fields of its prefab's own scripts; one the prefab lacks would be added.
    for (const auto& [index, level] : described)
        for (const LevelPiece& piece : level.pieces)
            for (const ContentComponent& script : piece.scripts)
            {
                const std::vector<ContentComponent>& own = m_Prefabs.at(piece.prefab).objects[0].components;
                if (std::none_of(own.begin(), own.end(),
                                 [&](const ContentComponent& component) { return component.script == script.script; }))
                {
                    error = m_SceneFiles[index] + ": " + script.where + ": the prefab " + piece.prefab +
                            " has no script " + script.script;
                    return false;
                }
            }
    // An order for a script no scene or prefab uses would be silently lost.
    std::set<std::string> scripts;
    std::function<void(const ContentObject&)> collect = [&](const ContentObject& object) {
        for (const ContentComponent& component : object.components)
            scripts.insert(component.script);
        for (const ContentObject& child : object.children)
            collect(child);
    };
    for (const ContentObjectFile& scene : m_Scenes)
        for (const ContentObject& object : scene.objects)
            collect(object);
    for (const auto& prefab : m_Prefabs)
        collect(prefab.second.objects[0]);
    for (const auto& order : m_Build.executionOrder)
        if (scripts.count(order.first) == 0)
        {
            error = buildFile + ": executionOrder." + order.first + ": no component of the sources runs this script";
            return false;
        }
    for (const std::filesystem::path& path : ListSourceFiles(folder + "/Assets"))
    {
        ContentAsset asset;
        if (!ReadContentText(path.string(), text, error) ||
            !ReadContentAssetFile(text.data(), text.size(), path.string(), asset, error))
            return false;
        // Checked here, so that an asset no scene uses yet cannot hide its error.
        bool known = asset.kind != ContentAsset::kMaterial;
        for (const BuiltinShaderName& builtin : GetBuiltinShaderNames())
            known = known || asset.shader == builtin.shaderName;
        if (!known)
        {
            error = path.string() + ": material: names no built-in shader " + asset.shader;
            return false;
        }
        if (asset.kind == ContentAsset::kBuiltin && !IsBuiltinAssetName(asset.builtinName, asset.builtinClass))
        {
            error = path.string() + ": builtin: names no built-in " + asset.builtinClass + " \"" + asset.builtinName + "\"";
            return false;
        }
        if (!asset.svg.empty())
        {
            std::vector<uint8_t> pixels;
            if (!RasterizeSvgFile(folder + "/" + asset.svg, asset.side, asset.side, pixels, error))
            {
                error = path.string() + ": sprite.svg: " + error;
                return false;
            }
            m_SpritePictures[path.stem().string()] = std::move(pixels);
        }
        m_Assets[path.stem().string()] = std::move(asset);
    }
    // Checked once all are read: a material may name a sprite asset read after it.
    for (const auto& [name, asset] : m_Assets)
        if (!asset.texture.empty())
        {
            auto sprite = m_Assets.find(asset.texture);
            if (sprite == m_Assets.end() || sprite->second.kind != ContentAsset::kSprite)
            {
                error = folder + "/Assets/" + name + ".json: material.texture: names no sprite asset " + asset.texture;
                return false;
            }
        }
    if (!LoadAnimationSources(folder + "/Animations", m_Animations, error))
        return false;
    for (const auto& [name, animation] : m_Animations)
        if (m_Assets.count(name) != 0)
        {
            error = animation.file + ": the asset name " + name + " is taken in " + folder + "/Assets";
            return false;
        }
    return MakeTagManager(error);
}

bool ContentProject::LoadPrefab(const std::string& name, const std::string& where, std::string& error)
{
    if (!IsContentRelativePath(name))
    {
        error = where + ": the prefab name \"" + name + "\" leaves the prefab folder";
        return false;
    }
    const std::string prefabFile = m_Folder + "/Prefabs/" + name + ".json";
    std::string text;
    ContentObjectFile prefab;
    if (!ReadContentText(prefabFile, text, error) ||
        !ReadContentObjectFile(text.data(), text.size(), prefabFile, true, prefab, error))
        return false;
    m_Prefabs[name] = std::move(prefab);
    return true;
}

bool ContentProject::MakeTagManager(std::string& error)
{
    Object* produced = Object::Produce(ClassID(TagManager), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (produced == nullptr)
    {
        error = "the class TagManager cannot be produced";
        return false;
    }
    produced->Reset();
    m_Tags = static_cast<TagManager*>(produced);
    return AuthorManager(*m_Tags, error);
}

std::vector<std::string> ContentProject::GetScenePaths() const
{
    std::vector<std::string> paths;
    for (const std::string& scene : m_Build.scenes)
        paths.push_back("Scenes/" + scene + ".scene");
    return paths;
}

std::vector<std::string> ContentProject::GetManagerClasses() const
{
    std::vector<std::string> classes;
    for (const ContentComponent& manager : m_Build.managers)
        classes.push_back(manager.className);
    return classes;
}

bool ContentProject::AuthorManager(Object& manager, std::string& error)
{
    const char* className = Object::ClassIDToString(manager.GetClassID());
    const ContentReferenceResolver noReferences = [](const ContentValue&, const char*, InstanceID&, std::string& reason) {
        reason = "managers reference no objects";
        return false;
    };
    for (const ContentComponent& source : m_Build.managers)
        if (source.className == className && !SetStoredFields(manager, source.fields, noReferences, error))
        {
            error = m_Folder + "/Build.json: " + source.where + ": " + error;
            return false;
        }
    return true;
}

namespace
{
class SceneBuilder
{
public:
    typedef std::function<Object*(const std::string& name, std::string& reason)> AssetMaker;
    // The built root of a prefab asset, made on first use.
    typedef std::function<ExpandedObject*(const std::string& name, std::string& reason)> PrefabAssetMaker;

    SceneBuilder(const std::map<std::string, ContentObjectFile>& prefabs, const std::string& folder, TagManager& tags,
                 const AssetMaker& makeAsset, const AssetMaker& makeSound, const PrefabAssetMaker& makePrefabAsset,
                 std::string& error)
        : m_Prefabs(prefabs), m_Folder(folder), m_Tags(tags), m_MakeAsset(makeAsset), m_MakeSound(makeSound),
          m_MakePrefabAsset(makePrefabAsset), m_Error(error)
    {
    }

    std::unique_ptr<ExpandedObject> Expand(const ContentObject& source, const std::string& file, ExpandedObject* context,
                                           int depth)
    {
        auto object = std::make_unique<ExpandedObject>();
        ExpandedObject* self = object.get();
        const std::string where = file + ": " + source.where;
        if (!source.prefab.empty())
        {
            auto prefab = m_Prefabs.find(source.prefab);
            if (prefab == m_Prefabs.end() || depth >= kMaxPrefabDepth)
            {
                Fail(where, depth >= kMaxPrefabDepth ? "prefabs contain each other" : "no prefab " + source.prefab);
                return nullptr;
            }
            object = Expand(prefab->second.objects[0], m_Folder + "/Prefabs/" + source.prefab + ".json", nullptr,
                            depth + 1);
            if (object == nullptr)
                return nullptr;
            self = object.get();
            if (!source.name.empty())
                self->name = source.name;
        }
        else
        {
            self->name = source.name;
            self->context = context != nullptr ? context : self;
            self->where = where;
        }
        if (!Apply(*self, source, file, !source.prefab.empty(), depth))
            return nullptr;
        return object;
    }

    // A source's settings, components and children on its expanded object. A prefab
    // instance's (and a change's) own settings change or add to its prefab's; an instance's
    // child named "./path" changes the prefab's object at that path instead of adding one.
    bool Apply(ExpandedObject& into, const ContentObject& source, const std::string& file, bool change, int depth)
    {
        ExpandedObject* self = &into;
        if (!source.tag.empty())
            self->tag = source.tag;
        if (!source.layer.empty() || source.layerIndex >= 0)
        {
            self->layer = source.layer;
            self->layerIndex = source.layerIndex;
        }
        if (source.hasActive || !change)
            self->active = source.active;
        for (const ContentComponent& component : source.components)
        {
            ExpandedComponent* target = nullptr;
            if (change)
                for (ExpandedComponent& existing : self->components)
                    if (existing.className == component.className && existing.script == component.script)
                        target = &existing;
            if (target == nullptr && !change)
                for (ExpandedComponent& existing : self->components)
                    if (existing.className == component.className && existing.script == component.script &&
                        component.className != "MonoBehaviour" && !RepeatableComponent(component.className))
                        return Fail(file + ": " + component.where, "the object has a " + component.className + " already");
            if (target == nullptr)
            {
                self->components.emplace_back();
                target = &self->components.back();
                target->className = component.className;
                target->script = component.script;
            }
            target->fieldSets.push_back(FieldSet{&component.fields, file + ": " + component.where});
        }
        for (const ContentObject& child : source.children)
        {
            if (change && child.name.rfind("./", 0) == 0)
            {
                const std::string where = file + ": " + child.where;
                if (!child.prefab.empty())
                    return Fail(where, "a change of the prefab's object \"" + child.name + "\" names no prefab");
                ExpandedObject* changed = self;
                std::stringstream names(child.name.substr(2));
                std::string name;
                bool ambiguous = false;
                while (changed != nullptr && !ambiguous && std::getline(names, name, '/'))
                    changed = FindChild(changed->children, name, ambiguous);
                if (changed == nullptr || ambiguous || changed == self)
                    return Fail(where, "the change \"" + child.name + "\" " +
                                           (ambiguous ? "names more than one object" : "names no object of the prefab"));
                if (!Apply(*changed, child, file, true, depth))
                    return false;
                continue;
            }
            std::unique_ptr<ExpandedObject> built = Expand(child, file, self->context, depth);
            if (built == nullptr)
                return false;
            self->children.push_back(std::move(built));
        }
        return true;
    }

    bool Create(ExpandedObject& object, Transform* parent, Orvex::GameObject*& root,
                std::vector<std::unique_ptr<BuilderScriptHost>>& host,
                const std::function<MonoScript*(const std::string&)>& makeScript)
    {
        bool rect = false;
        for (const ExpandedComponent& component : object.components)
            rect = rect || component.className == "RectTransform";
        Orvex::GameObject& gameObject =
            CreateGameObjectWithComponents(object.name.c_str(), rect ? "RectTransform" : "Transform", nullptr);
        object.gameObject = &gameObject;
        if (parent == nullptr)
            root = &gameObject;
        else
            gameObject.GetTransformPtr()->SetParent(parent, 0);
        if (!object.tag.empty())
        {
            const int tag = m_Tags.StringToTag(object.tag.c_str());
            if (tag < 0)
                return Fail(object.where, "the tag \"" + object.tag + "\" is not defined");
            gameObject.SetTag(uint16_t(tag));
        }
        if (!object.layer.empty() || object.layerIndex >= 0)
        {
            const int layer = object.layer.empty() ? object.layerIndex : m_Tags.StringToLayer(object.layer.c_str());
            if (layer < 0)
                return Fail(object.where, "the layer \"" + object.layer + "\" is not defined");
            gameObject.SetLayer(uint32_t(layer));
        }
        if (!object.active)
            gameObject.SetActive(false);
        for (ExpandedComponent& component : object.components)
        {
            const std::string& where = component.fieldSets.front().where;
            if (component.className == "Transform" || component.className == "RectTransform")
            {
                component.component = gameObject.GetTransformPtr();
                continue;
            }
            const int classID = Object::StringToClassID(component.className.c_str());
            if (classID < 0 || !IsDerivedFromClassID(classID, ClassID(Component)))
                return Fail(where, "no component class " + component.className);
            Object* produced = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
            if (produced == nullptr)
                return Fail(where, "the class " + component.className + " cannot be produced");
            produced->Reset();
            auto* made = static_cast<Orvex::Component*>(produced);
            if (!component.script.empty())
            {
                if (host.empty())
                    host.push_back(std::make_unique<BuilderScriptHost>());
                MonoScript* script = makeScript(component.script);
                auto* behaviour = static_cast<MonoBehaviour*>(made);
                // Bound before it joins its game object, and joined without notification, so
                // no game code runs in the builder.
                if (script != nullptr)
                    behaviour->SetScript(script->GetInstanceID());
                gameObject.AddComponentWithoutNotification(*made);
                component.component = made;
                if (script == nullptr || behaviour->GetInstance() == nullptr)
                    return Fail(where, "no script class " + component.script + " in Game.dll");
                continue;
            }
            gameObject.AddComponentWithoutNotification(*made);
            component.component = made;
        }
        for (auto& child : object.children)
        {
            Orvex::GameObject* ignored = nullptr;
            if (!Create(*child, gameObject.GetTransformPtr(), ignored, host, makeScript))
                return false;
        }
        return true;
    }

    bool Author(ExpandedObject& object, const std::vector<std::unique_ptr<ExpandedObject>>& roots)
    {
        for (ExpandedComponent& component : object.components)
            for (const FieldSet& set : component.fieldSets)
            {
                const ContentReferenceResolver resolve = [&](const ContentValue& reference, const char* type,
                                                             InstanceID& target, std::string& reason) {
                    return Resolve(reference, type, object, roots, target, reason);
                };
                std::string reason;
                if (!SetStoredFields(*component.component, *set.fields, resolve, reason))
                    return Fail(set.where, reason);
            }
        for (auto& child : object.children)
            if (!Author(*child, roots))
                return false;
        return true;
    }

    void Write(ExpandedObject& object, ObjectFileWriter& writer)
    {
        writer.Add(*object.gameObject);
        for (int i = 0; i < object.gameObject->GetComponentCount(); ++i)
            writer.Add(object.gameObject->GetComponentAtIndex(i));
        for (auto& child : object.children)
            Write(*child, writer);
    }

    bool Fail(const std::string& where, const std::string& reason)
    {
        m_Error = where + ": " + reason;
        return false;
    }

private:
    static ExpandedObject* FindChild(const std::vector<std::unique_ptr<ExpandedObject>>& list, const std::string& name,
                                     bool& ambiguous)
    {
        ExpandedObject* found = nullptr;
        for (const auto& candidate : list)
            if (candidate->name == name)
            {
                ambiguous = ambiguous || found != nullptr;
                found = candidate.get();
            }
        return found;
    }

    bool Resolve(const ContentValue& reference, const char* type, ExpandedObject& from,
                 const std::vector<std::unique_ptr<ExpandedObject>>& roots, InstanceID& target, std::string& reason)
    {
        bool scriptField = false;
        const std::string wanted = ScriptClassOfType(type, scriptField);
        const int wantedClass = Object::StringToClassID(wanted.c_str());
        if (reference.kind == ContentValue::kAsset || reference.kind == ContentValue::kSound ||
            reference.kind == ContentValue::kPageSprite)
        {
            // Sounds and page sprites stay in the resources file.
            const bool sound = reference.kind != ContentValue::kAsset;
            Object* asset = sound ? m_MakeSound(reference.kind == ContentValue::kPageSprite
                                                    ? kPageSpritePrefix + reference.text
                                                    : reference.text,
                                                reason)
                                  : m_MakeAsset(reference.text, reason);
            if (asset == nullptr)
                return false;
            // A one-colour sprite given to a texture field (a GUI texture's) gives its texture.
            if (wantedClass >= 0 && asset->IsDerivedFrom(ClassID(Sprite)) && !asset->IsDerivedFrom(wantedClass))
                if (Texture2D* texture = static_cast<Sprite*>(asset)->GetRenderData().texture.Get();
                    texture != nullptr && texture->IsDerivedFrom(wantedClass))
                    asset = texture;
            if (wantedClass < 0 || !asset->IsDerivedFrom(wantedClass))
            {
                reason = std::string(sound ? "the resource \"" : "the asset \"") + reference.text + "\" is a " +
                         Object::ClassIDToString(asset->GetClassID()) + ", not a " + wanted;
                return false;
            }
            target = asset->GetInstanceID();
            return true;
        }
        const std::string& path = reference.text;
        ExpandedObject* object = nullptr;
        size_t at = 0;
        bool ambiguous = false;
        if (reference.kind == ContentValue::kPrefabAsset)
        {
            object = m_MakePrefabAsset(path, reason);
            if (object == nullptr)
                return false;
            at = path.size();
        }
        else if (path == "." || path.rfind("./", 0) == 0)
        {
            object = from.context;
            at = path.size() > 2 ? 2 : path.size();
        }
        while (at < path.size())
        {
            size_t end = path.find('/', at);
            if (end == std::string::npos)
                end = path.size();
            const std::string name = path.substr(at, end - at);
            object = FindChild(object == nullptr ? roots : object->children, name, ambiguous);
            if (object == nullptr || ambiguous)
            {
                reason = "the reference \"" + path + "\" " + (ambiguous ? "names more than one object" : "names no object");
                return false;
            }
            at = end + 1;
        }
        if (object == nullptr)
        {
            reason = "the reference \"" + path + "\" names no object";
            return false;
        }
        // The component the reference names, or, without one, what the field takes.
        const std::string& component = reference.component.empty() ? wanted : reference.component;
        Object* found = nullptr;
        if (component == "GameObject" || (reference.component.empty() && wanted == "Object"))
            found = object->gameObject;
        else
        {
            const int classID = Object::StringToClassID(component.c_str());
            for (int i = 0; found == nullptr && i < object->gameObject->GetComponentCount(); ++i)
            {
                Orvex::Component& candidate = object->gameObject->GetComponentAtIndex(i);
                if (classID >= 0 && candidate.IsDerivedFrom(classID))
                    found = &candidate;
                else if (classID < 0 && candidate.GetClassID() == ClassID(MonoBehaviour))
                {
                    MonoScript* script = static_cast<MonoBehaviour&>(candidate).GetScript();
                    if (script != nullptr && FullScriptName(*script) == component)
                        found = &candidate;
                }
            }
        }
        if (found == nullptr)
        {
            reason = "the object \"" + path + "\" has no " + component;
            return false;
        }
        if (wantedClass >= 0 && !found->IsDerivedFrom(wantedClass))
        {
            reason = "the reference \"" + path + "\" is a " + Object::ClassIDToString(found->GetClassID()) +
                     ", not a " + wanted;
            return false;
        }
        target = found->GetInstanceID();
        return true;
    }

    const std::map<std::string, ContentObjectFile>& m_Prefabs;
    const std::string& m_Folder;
    TagManager& m_Tags;
    const AssetMaker& m_MakeAsset;
    const AssetMaker& m_MakeSound;
    const PrefabAssetMaker& m_MakePrefabAsset;
    std::string& m_Error;
};
} // namespace

void ContentProject::ReleaseScene()
{
    m_Built.reset();
}

bool ContentProject::AddScene(size_t index, ObjectFileWriter& writer, std::string& error)
{
    return AddScene(index, writer, nullptr, std::string(), std::string(), error);
}

bool ContentProject::AddScene(size_t index, ObjectFileWriter& writer, ObjectFileWriter* prefabAssets,
                              const std::string& prefabAssetsFile, const std::string& sceneFile, std::string& error)
{
    m_Built.reset();
    if (index >= m_Scenes.size())
    {
        error = "no scene " + std::to_string(index) + " in the build list";
        return false;
    }
    m_Built = std::make_unique<Built>();
    Built& built = *m_Built;
    const std::string& file = m_SceneFiles[index];
    // Each file holds the scripts and assets its own objects use.
    const auto assetMaker = [&](FileObjects& into, ObjectFileWriter& target) -> SceneBuilder::AssetMaker {
        return [&, target = &target, into = &into](const std::string& name, std::string& reason) -> Object* {
            auto standIn = into->assets.find(name);
            if (standIn != into->assets.end())
                return standIn->second;
            MadeAssets& made = *m_Made;
            if (auto existing = made.assets.find(name); existing != made.assets.end())
            {
                into->Use(name);
                return made.byName.at(name);
            }
            if (m_Animations.count(name) != 0)
            {
                std::vector<Object*> objects;
                const size_t first = made.order.size();
                Object* animation = MakeAnimationAsset(name, m_Animations, made.byName, objects, reason);
                // Each clip and controller is an asset of its own, as references name them.
                for (Object* object : objects)
                    for (const auto& [entered, asset] : made.byName)
                        if (asset == object && made.assets.count(entered) == 0)
                        {
                            made.Enter(entered, *object).objects.push_back(object);
                            break;
                        }
                for (size_t i = first; i < made.order.size(); ++i)
                    made.Finish(made.order[i]);
                if (animation != nullptr)
                    into->Use(name);
                return animation;
            }
            auto source = m_Assets.find(name);
            if (source == m_Assets.end())
            {
                reason = "no asset " + name + " in " + m_Folder + "/Assets";
                return nullptr;
            }
            if (source->second.kind == ContentAsset::kBuiltin)
            {
                Object* reference = MakeBuiltinAssetReference(source->second.builtinName,
                                                              source->second.builtinClass, *target,
                                                              built.builtinStandIns, reason);
                if (reference != nullptr)
                    into->assets[name] = reference;
                return reference;
            }
            std::vector<Object*> objects;
            std::vector<ExternalReference> references;
            Object* asset = MakeAsset(name, source->second, m_Assets, m_SpritePictures, objects, references,
                                      made.standIns, reason);
            if (asset == nullptr)
            {
                made.discarded.insert(made.discarded.end(), objects.begin(), objects.end());
                return nullptr;
            }
            MadeAssets::Asset& entry = made.Enter(name, *asset);
            entry.objects = std::move(objects);
            entry.references = std::move(references);
            made.Finish(name);
            into->Use(name);
            return asset;
        };
    };
    const auto scriptMaker = [&](FileObjects& into) {
        return [&, into = &into](const std::string& className) -> MonoScript* {
            auto existing = into->scripts.find(className);
            if (existing != into->scripts.end())
                return existing->second;
            Object* produced = Object::Produce(ClassID(MonoScript), 0, kMemBaseObject, ObjectCreationMode::Default);
            if (produced == nullptr)
                return nullptr;
            auto* script = static_cast<MonoScript*>(produced);
            script->Reset();
            // "Namespace.Class", or a class of the global namespace.
            const size_t dot = className.rfind('.');
            const std::string name = dot == std::string::npos ? className : className.substr(dot + 1);
            const std::string space = dot == std::string::npos ? std::string() : className.substr(0, dot);
            script->Init("", name, space, "Game.dll", false);
            script->SetName(name.c_str());
            script->RebuildFromNames();
            for (const auto& order : m_Build.executionOrder)
                if (order.first == className)
                    script->SetExecutionOrder(order.second);
            into->scripts[className] = script;
            into->scriptOrder.push_back(script);
            return script;
        };
    };
    // A sound or a page sprite stays in the resources file; the file that names it refers to
    // it there.
    const auto soundMaker = [&](ObjectFileWriter& target) -> SceneBuilder::AssetMaker {
        return [&, target = &target](const std::string& path, std::string& reason) -> Object* {
            const bool pageSprite = path.rfind(kPageSpritePrefix, 0) == 0;
            Object* made = nullptr;
            if (m_Sounds != nullptr && pageSprite)
            {
                const size_t slash = path.rfind('/');
                made = m_Sounds->ReferencePageSprite(path.substr(0, slash), path.substr(slash + 1), *target);
            }
            else if (m_Sounds != nullptr)
                made = m_Sounds->ReferenceSound(path, *target);
            if (made == nullptr)
                reason = std::string(pageSprite ? "no page sprite " : "no sound ") + path + " in " + m_Folder +
                         "/Resources";
            return made;
        };
    };
    const std::function<MonoScript*(const std::string&)> makeScript = scriptMaker(built.level);
    const SceneBuilder::AssetMaker makeAsset = assetMaker(built.level, writer);
    const SceneBuilder::AssetMaker makeSound = soundMaker(writer);
    ObjectFileWriter unused;
    const bool ownObjects = sceneFile.empty();
    const std::function<MonoScript*(const std::string&)> makePrefabScript =
        ownObjects ? scriptMaker(built.prefabs) : makeScript;
    const SceneBuilder::AssetMaker makePrefabAssetAsset =
        ownObjects ? assetMaker(built.prefabs, prefabAssets != nullptr ? *prefabAssets : unused) : makeAsset;
    // A prefab asset's fields are written with it, whichever file holds its scripts and assets.
    const SceneBuilder::AssetMaker makePrefabSound = soundMaker(prefabAssets != nullptr ? *prefabAssets : unused);
    std::vector<std::unique_ptr<BuilderScriptHost>> host;
    SceneBuilder::PrefabAssetMaker makePrefabAsset;
    SceneBuilder prefabBuilder(m_Prefabs, m_Folder, *m_Tags, makePrefabAssetAsset, makePrefabSound, makePrefabAsset,
                               error);
    makePrefabAsset = [&](const std::string& name, std::string& reason) -> ExpandedObject* {
        auto made = built.prefabAssets.find(name);
        if (made != built.prefabAssets.end())
            return made->second.front().get();
        auto source = m_Prefabs.find(name);
        if (source == m_Prefabs.end())
        {
            reason = "no prefab " + name + " in " + m_Folder + "/Prefabs";
            return nullptr;
        }
        if (prefabAssets == nullptr)
        {
            reason = "the prefab asset " + name + " has no file to go in: the first scene holds none";
            return nullptr;
        }
        std::unique_ptr<ExpandedObject> expanded =
            prefabBuilder.Expand(source->second.objects[0], m_Folder + "/Prefabs/" + name + ".json", nullptr, 0);
        Orvex::GameObject* root = nullptr;
        bool created = expanded != nullptr && prefabBuilder.Create(*expanded, nullptr, root, host, makePrefabScript);
        if (root != nullptr)
            built.gameObjects.push_back(root);
        if (!created)
        {
            reason = error;
            return nullptr;
        }
        // Entered before its fields are set, so prefabs may name each other and themselves.
        std::vector<std::unique_ptr<ExpandedObject>>& roots = built.prefabAssets[name];
        roots.push_back(std::move(expanded));
        built.prefabOrder.push_back(roots.front().get());
        if (!prefabBuilder.Author(*roots.front(), roots))
        {
            reason = error;
            return nullptr;
        }
        return roots.front().get();
    };
    SceneBuilder builder(m_Prefabs, m_Folder, *m_Tags, makeAsset, makeSound, makePrefabAsset, error);
    for (const ContentObject& object : m_Scenes[index].objects)
    {
        std::unique_ptr<ExpandedObject> expanded = builder.Expand(object, file, nullptr, 0);
        if (expanded == nullptr)
            return false;
        built.roots.push_back(std::move(expanded));
    }
    bool made = true;
    for (auto& root : built.roots)
    {
        Orvex::GameObject* gameObject = nullptr;
        made = builder.Create(*root, nullptr, gameObject, host, makeScript);
        if (gameObject != nullptr)
            built.gameObjects.push_back(gameObject);
        if (!made)
            break;
    }
    if (made)
        for (auto& root : built.roots)
            if (!(made = builder.Author(*root, built.roots)))
                break;
    const bool withPrefabs = made && prefabAssets != nullptr && !built.prefabOrder.empty();
    // The made assets a file uses, after those they refer to: held by the file, or named in
    // the shared file when it holds them.
    const bool sharing = !m_Made->sharedFile.empty() && index >= m_Made->firstSharingScene;
    // The shared assets the files use, each once.
    std::vector<Object*> sharedUsed;
    const auto noteShared = [&](Object& object) {
        if (std::find(sharedUsed.begin(), sharedUsed.end(), &object) == sharedUsed.end())
            sharedUsed.push_back(&object);
    };
    const auto writeAssets = [&](const FileObjects& from, ObjectFileWriter& target,
                                 const std::function<void(Object&)>& hold,
                                 const std::function<void(Object&, const FileIdentifier&, int64_t)>& refer) {
        std::set<std::string> written;
        std::function<void(const std::string&)> write = [&](const std::string& name) {
            if (!written.insert(name).second)
                return;
            const MadeAssets::Asset& asset = m_Made->assets.at(name);
            for (const std::string& used : asset.uses)
                write(used);
            if (sharing && !asset.sharedPathIDs.empty())
            {
                FileIdentifier shared;
                shared.pathName = m_Made->sharedFile;
                for (size_t i = 0; i < asset.objects.size(); ++i)
                    refer(*asset.objects[i], shared, asset.sharedPathIDs[i]);
                return;
            }
            for (const ExternalReference& reference : asset.references)
                target.AddExternalObject(*reference.object, reference.file, reference.pathID);
            for (Object* object : asset.objects)
                hold(*object);
        };
        for (const std::string& name : from.used)
            write(name);
    };
    if (made)
    {
        FileIdentifier scene;
        scene.pathName = sceneFile;
        const auto add = [&](Object& object) {
            const int64_t pathID = writer.Add(object);
            if (withPrefabs && !ownObjects)
                prefabAssets->AddExternalObject(object, scene, pathID);
        };
        const auto refer = [&](Object& object, const FileIdentifier& file, int64_t pathID) {
            writer.AddExternalObject(object, file, pathID);
            noteShared(object);
            if ((withPrefabs && !ownObjects) || built.preload != nullptr)
                prefabAssets->AddExternalObject(object, file, pathID);
        };
        // A level file's own assets were all read with it, also those no object dereferences
        // before play (a button's pressed sprite); the shared ones it uses are listed to be
        // read with the scene likewise, in the scene's assets file the player reads first.
        if (sharing && ownObjects && prefabAssets != nullptr &&
            (UsesSharedAssets(built.level) || UsesSharedAssets(built.prefabs)))
        {
            built.preload = static_cast<PreloadData*>(
                Object::Produce(ClassID(PreloadData), 0, kMemBaseObject, ObjectCreationMode::Default));
            if (built.preload == nullptr)
            {
                error = "the class PreloadData cannot be produced";
                return false;
            }
            built.preload->Reset();
            // The player looks for it as the file's first object.
            prefabAssets->Add(*built.preload);
        }
        for (MonoScript* script : built.level.scriptOrder)
            add(*script);
        writeAssets(built.level, writer, add, refer);
        for (auto& root : built.roots)
            builder.Write(*root, writer);
    }
    if (withPrefabs)
    {
        for (MonoScript* script : built.prefabs.scriptOrder)
            prefabAssets->Add(*script);
        writeAssets(
            built.prefabs, *prefabAssets, [&](Object& object) { prefabAssets->Add(object); },
            [&](Object& object, const FileIdentifier& file, int64_t pathID) {
                prefabAssets->AddExternalObject(object, file, pathID);
                noteShared(object);
            });
        FileIdentifier assets;
        assets.pathName = prefabAssetsFile;
        const std::function<void(ExpandedObject&)> add = [&](ExpandedObject& object) {
            Orvex::GameObject& gameObject = *object.gameObject;
            writer.AddExternalObject(gameObject, assets, prefabAssets->Add(gameObject));
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            {
                Orvex::Component& component = gameObject.GetComponentAtIndex(i);
                writer.AddExternalObject(component, assets, prefabAssets->Add(component));
            }
            for (auto& child : object.children)
                add(*child);
        };
        for (ExpandedObject* prefab : built.prefabOrder)
            add(*prefab);
    }
    if (built.preload != nullptr)
        for (Object* object : sharedUsed)
            built.preload->m_Assets.push_back(PPtr<Object>(object));
    if (!host.empty())
        built.host = std::move(host.front());
    return made;
}

bool ContentProject::UsesSharedAssets(const FileObjects& file) const
{
    std::vector<std::string> pending(file.used.begin(), file.used.end());
    std::set<std::string> seen;
    while (!pending.empty())
    {
        const std::string name = pending.back();
        pending.pop_back();
        if (!seen.insert(name).second)
            continue;
        const MadeAssets::Asset& asset = m_Made->assets.at(name);
        if (!asset.sharedPathIDs.empty())
            return true;
        pending.insert(pending.end(), asset.uses.begin(), asset.uses.end());
    }
    return false;
}

bool ContentProject::WriteSharedAssets(size_t firstScene, const std::string& folder, const std::string& fileName,
                                       std::string& error)
{
    MadeAssets& made = *m_Made;
    made.sharedFile.clear();
    // Each scene's file and its prefab assets' file, built as they will be written (the
    // prefab assets holding their own scripts and assets).
    for (size_t index = firstScene; index < m_Scenes.size(); ++index)
    {
        ObjectFileWriter scene;
        ObjectFileWriter prefabs;
        const bool built = AddScene(index, scene, &prefabs, fileName, "", error);
        if (built)
        {
            made.MarkUsed(m_Built->level.used, 2 * index);
            made.MarkUsed(m_Built->prefabs.used, 2 * index + 1);
        }
        ReleaseScene();
        if (!built)
            return false;
    }
    ObjectFileWriter shared;
    bool any = false;
    for (const std::string& name : made.order)
    {
        MadeAssets::Asset& asset = made.assets.at(name);
        asset.sharedPathIDs.clear();
        if (asset.files.size() < 2)
            continue;
        any = true;
        for (const ExternalReference& reference : asset.references)
            shared.AddExternalObject(*reference.object, reference.file, reference.pathID);
        for (Object* object : asset.objects)
            asset.sharedPathIDs.push_back(shared.Add(*object));
    }
    if (!any)
        return true;
    if (!shared.WriteToFile(folder + "/" + fileName, error))
        return false;
    made.sharedFile = fileName;
    made.firstSharingScene = firstScene;
    return true;
}
