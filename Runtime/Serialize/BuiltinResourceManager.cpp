#include "Runtime/Serialize/BuiltinResourceManager.h"
#include <algorithm>
#include <cstring>
#include <string>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Serialize/PersistentManager.h"

const char* const BuiltinResourceManager::kResourcePath = "Library/orvex default resources";

namespace
{
struct BuiltinEntry
{
    int64_t localIdentifier;
    const char* name;
    const char* className;
};

// In the order the table is filled.
const BuiltinEntry kBuiltinEntries[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {69, "Internal-Colored.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10104, "Font.mat", "Material"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "MonoBehaviour"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {67, "Internal-DeferredShading.shader", "Shader"},
};

// Local identifiers 11001 to 11026, in this order.
const char* const kGameSkinTextures[] = {
    "GameSkin/box.png",
    "GameSkin/button active.png",
    "GameSkin/button hover.png",
    "GameSkin/button on hover.png",
    "GameSkin/button on.png",
    "GameSkin/button.png",
    "GameSkin/horizontal scrollbar thumb.png",
    "GameSkin/horizontal scrollbar.png",
    "GameSkin/horizontalslider.png",
    "GameSkin/slider thumb active.png",
    "GameSkin/slider thumb.png",
    "GameSkin/slidert humb hover.png",
    "GameSkin/toggle active.png",
    "GameSkin/toggle hover.png",
    "GameSkin/toggle on hover.png",
    "GameSkin/toggle on.png",
    "GameSkin/toggle on active.png",
    "GameSkin/toggle.png",
    "GameSkin/vertical scrollbar thumb.png",
    "GameSkin/vertical scrollbar.png",
    "GameSkin/verticalslider.png",
    "GameSkin/window on.png",
    "GameSkin/window.png",
    "GameSkin/textfield.png",
    "GameSkin/textfield on.png",
    "GameSkin/textfield hover.png",
};
constexpr int64_t kFirstGameSkinTexture = 11001;

const BuiltinEntry kScriptEntries[] = {
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};

// The names that may be fetched before the table is filled.
const char* const kAllowedBeforeInitialization[] = {
    "Internal-Halo.shader",  "Internal-GUITexture.shader", "Soft.psd",
    "UI/UI-Default.shader", "UI/UI-DefaultFont.shader",   "Normal-Diffuse.shader",
};

bool IsAllowedBeforeInitialization(const char* name)
{
    for (const char* allowed : kAllowedBeforeInitialization)
    {
        if (std::strcmp(allowed, name) == 0)
            return true;
    }
    return false;
}

// Byte-wise by name, then by class ID.
int CompareKey(const BuiltinResourceManager::Resource& resource, int classID, const char* name)
{
    const int byName = std::strcmp(resource.name, name);
    if (byName != 0)
        return byName;
    return resource.classID < classID ? -1 : (resource.classID > classID ? 1 : 0);
}

BuiltinResourceManager* gBuiltinResourceManager = nullptr;

void CreateBuiltinResourceManager(void*)
{
    if (gBuiltinResourceManager == nullptr)
        gBuiltinResourceManager = ORVEX_NEW(BuiltinResourceManager, kMemResource)();
}

void DestroyBuiltinResourceManager(void*)
{
    BuiltinResourceManager* manager = gBuiltinResourceManager;
    gBuiltinResourceManager = nullptr;
    ORVEX_DELETE(manager, kMemResource);
}

StaticInitCleanupRegistration gBuiltinResourceManagerRegistration(CreateBuiltinResourceManager,
                                                                  DestroyBuiltinResourceManager, 0);
} // namespace

BuiltinResourceManager::BuiltinResourceManager() : m_Resources(kMemResource), m_Initialized(false)
{
}

BuiltinResourceManager::~BuiltinResourceManager() = default;

InstanceID BuiltinResourceManager::RegisterResource(int64_t localIdentifier, const char* name, const char* className)
{
    PersistentManager* persistentManager = GetPersistentManager();
    Resource resource;
    resource.name = name;
    resource.classID = Object::StringToClassID(className);
    resource.localIdentifier = localIdentifier;
    resource.instanceID =
        persistentManager != nullptr ? persistentManager->InstanceIDFromPathAndLocalID(kResourcePath, localIdentifier)
                                     : 0;
    m_Resources.push_back(resource);
    return resource.instanceID;
}

void BuiltinResourceManager::InitializeResources()
{
    // Filling again gives the same table, not one with every row twice.
    m_Resources.clear();
    for (const BuiltinEntry& entry : kBuiltinEntries)
        RegisterResource(entry.localIdentifier, entry.name, entry.className);
    for (size_t i = 0; i < sizeof(kGameSkinTextures) / sizeof(kGameSkinTextures[0]); ++i)
        RegisterResource(kFirstGameSkinTexture + int64_t(i), kGameSkinTextures[i], "Texture2D");
    for (const BuiltinEntry& entry : kScriptEntries)
        RegisterResource(entry.localIdentifier, entry.name, entry.className);

    std::stable_sort(m_Resources.begin(), m_Resources.end(),
                     [](const Resource& a, const Resource& b) { return CompareKey(a, b.classID, b.name) < 0; });
    m_Initialized = true;
}

void BuiltinResourceManager::DestroyResources()
{
    for (const Resource& resource : m_Resources)
        DestroySingleObject(Object::IDToPointer(resource.instanceID));
    m_Resources.clear();
}

void BuiltinResourceManager::DestroyResourcesAndUninitialize()
{
    DestroyResources();
    m_Initialized = false;
}

const BuiltinResourceManager::Resource* BuiltinResourceManager::FindResource(int classID, const char* name) const
{
    const Resource* at =
        std::lower_bound(m_Resources.begin(), m_Resources.end(), 0,
                         [&](const Resource& resource, int) { return CompareKey(resource, classID, name) < 0; });
    if (at == m_Resources.end() || CompareKey(*at, classID, name) != 0)
        return nullptr;
    return at;
}

InstanceID BuiltinResourceManager::GetResourceInstanceID(int classID, const char* name) const
{
    if (name == nullptr)
        return 0;
    const Resource* resource = FindResource(classID, name);
    return resource != nullptr ? resource->instanceID : 0;
}

Object* BuiltinResourceManager::GetResource(int classID, const char* name)
{
    if (name == nullptr)
        name = "";
    if (!m_Initialized && !IsAllowedBeforeInitialization(name))
        return nullptr;
    Object* object = PPtrToObject(GetResourceInstanceID(classID, name));
    if (object != nullptr && IsDerivedFromClassID(object->GetClassID(), classID))
        return object;
    const std::string message = std::string("The resource ") + name + " could not be loaded from the resource file!";
    ErrorString(message.c_str());
    return nullptr;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    if (gBuiltinResourceManager == nullptr)
        CreateBuiltinResourceManager(nullptr);
    return *gBuiltinResourceManager;
}
