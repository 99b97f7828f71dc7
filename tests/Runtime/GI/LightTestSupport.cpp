#include "tests/Runtime/GI/LightTestSupport.h"
#include <cstring>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TypeTree.h"

bool LightTest::s_CreatedMessageHandlers = false;

namespace
{
HaloFlareRecorder* gRecorder = nullptr;
int gNextHalo = 7;
int gNextFlare = 3;
} // namespace

HaloFlareRecorder::HaloFlareRecorder()
{
    gRecorder = this;
    gNextHalo = 7;
    gNextFlare = 3;
    LightHaloFlareManagers managers;
    managers.addHalo = [] { return gNextHalo++; };
    managers.updateHalo = [](int, const Vector3f&, ColorRGBA32, float, uint32_t) { ++gRecorder->haloUpdates; };
    managers.deleteHalo = [](int handle) { gRecorder->haloDeletes.push_back(handle); };
    managers.isFlare = [](InstanceID id) { return id == 12345; };
    managers.addFlare = [] { return gNextFlare++; };
    managers.updateFlare = [](int, InstanceID, const Vector3f&, bool, float, const ColorRGBAf&, float, uint32_t,
                              uint32_t) { ++gRecorder->flareUpdates; };
    managers.deleteFlare = [](int handle) { gRecorder->flareDeletes.push_back(handle); };
    SetLightHaloFlareManagers(&managers);
}

HaloFlareRecorder::~HaloFlareRecorder()
{
    SetLightHaloFlareManagers(nullptr);
    gRecorder = nullptr;
}

void LightTest::SetUpTestSuite()
{
    Object::InitializeAllClasses();
    InitializeLightManager();
    s_CreatedMessageHandlers = GetMessageHandlers() == nullptr;
    if (s_CreatedMessageHandlers)
    {
        CreateMessageHandlers();
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
        Light::InitializeClass();
        BuildMessageHandlerTable();
    }
}

void LightTest::TearDownTestSuite()
{
    if (s_CreatedMessageHandlers)
        DestroyMessageHandlers();
    s_CreatedMessageHandlers = false;
}

void LightTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
    {
        if (Object::IDToPointer((*it)->GetInstanceID()) == *it)
        {
            if (dynamic_cast<Orvex::GameObject*>(*it) != nullptr)
                DestroyObjectImmediate(*it);
            else
                DestroySingleObject(*it);
        }
    }
    m_Objects.clear();
}

Light& LightTest::NewLight(int type, const char* name)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents(name, "Transform", "Light", nullptr);
    m_Objects.push_back(&object);
    Light& light = *static_cast<Light*>(object.GetComponentByClassID(Light::kClassID));
    light.SetType(type);
    return light;
}

Texture2D& LightTest::NewTexture2D(int width, int height)
{
    Texture2D* texture = CreateTexture2DObject(AfterLoadMode::Default, kMemTexture);
    texture->InitTexture(width, height, kTexFormatRGBA32, 0);
    m_Objects.push_back(texture);
    return *texture;
}

Cubemap& LightTest::NewCubemap(int size)
{
    Cubemap* cube = static_cast<Cubemap*>(Object::Produce(ClassID(Cubemap), 0, kMemTexture, ObjectCreationMode::Default));
    cube->Reset();
    cube->AfterLoad(AfterLoadMode::Default);
    cube->InitTexture(size, size, kTexFormatRGBA32, 0);
    m_Objects.push_back(cube);
    return *cube;
}

std::vector<Light*> LightTest::ListedLights()
{
    std::vector<Light*> lights;
    for (Light* light : GetLightManager())
        lights.push_back(light);
    return lights;
}

void LightTest::SetRootVersion(TypeTree& tree, int version)
{
    tree.Nodes()[0].m_Version = int16_t(version);
}

void LightTest::RenameTopLevel(TypeTree& tree, const char* name, const char* renamed)
{
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        if (std::strcmp(child.GetName(), name) == 0)
        {
            const std::string type = child.GetType();
            tree.SetNames(child.GetIndex(), type.c_str(), renamed);
        }
    }
}
