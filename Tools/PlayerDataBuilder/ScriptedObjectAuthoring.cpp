#include "Tools/PlayerDataBuilder/ScriptedObjectAuthoring.h"
#include <map>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/ScriptFieldAuthoring.h"

namespace
{
// The assemblies the player loads, in its order.
const char* const kBuildAssemblies[] = {"OrvexEngine.dll", "Game.dll"};

bool HasLoadedImages(const ScriptingManager* manager)
{
    if (manager == nullptr)
        return false;
    for (int i = 0; i < manager->GetScriptImageCount(); ++i)
        if (manager->GetScriptImage(i) != nullptr)
            return true;
    return false;
}
} // namespace

BuilderScriptHost::BuilderScriptHost()
    : m_PreviousServices(GetScriptingManagerServices()), m_PreviousManager(OptionalManagerByIndex(kMonoManager))
{
    ScriptingManager* running = GetScriptingManagerPtr();
    if (!HasLoadedImages(running))
    {
        ScriptingRuntimeStartup(0, nullptr, false);
        // Installs itself as the manager when made.
        Object* produced = Object::Produce(ClassID(MonoManager), 0, kMemManager, ObjectCreationMode::Default);
        if (produced == nullptr)
            return;
        SetManagerByIndex(kMonoManager, produced);
        MonoManager& manager = static_cast<MonoManager&>(*produced);
        manager.GetAssemblyNames().assign(std::begin(kBuildAssemblies), std::end(kBuildAssemblies));
        manager.AfterLoad(AfterLoadMode::LoadedFromFile);
        running = &manager;
        m_Started = true;
    }
    SetScriptingManagerServices(running);
}

BuilderScriptHost::~BuilderScriptHost()
{
    if (m_Started)
    {
        Object* manager = OptionalManagerByIndex(kMonoManager);
        SetManagerByIndex(kMonoManager, nullptr);
        DestroySingleObject(manager);
        SetManagerByIndex(kMonoManager, m_PreviousManager);
    }
    SetScriptingManagerServices(m_PreviousServices);
}

ScriptedObjects::~ScriptedObjects()
{
    for (Orvex::GameObject* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*gameObject);
    m_GameObjects.clear();
}

bool ScriptedObjects::Add(ObjectFileWriter& writer, const std::vector<ScriptedObjectSettings>& objects,
                          const std::function<MonoScript*(const char*)>& makeScript, std::string& error)
{
    if (objects.empty())
        return true;
    if (m_Host == nullptr)
        m_Host = std::make_unique<BuilderScriptHost>();
    std::map<std::string, Orvex::GameObject*> byName;
    std::vector<MonoBehaviour*> components;
    for (const ScriptedObjectSettings& settings : objects)
    {
        const std::string where = "scripted object " + settings.name + ": ";
        MonoScript* script = makeScript(settings.scriptClass.c_str());
        if (script == nullptr)
        {
            error = where + "the class MonoScript cannot be produced";
            return false;
        }
        // The class by the asset's names, in the host's assemblies.
        script->RebuildFromNames();
        Orvex::GameObject& gameObject = CreateGameObjectWithComponents(settings.name.c_str(), "Transform", nullptr);
        m_GameObjects.push_back(&gameObject);
        auto* component = static_cast<MonoBehaviour*>(
            Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
        if (component == nullptr)
        {
            error = where + "the class MonoBehaviour cannot be produced";
            return false;
        }
        component->Reset();
        // Bound before it joins its game object, and joined without notification, so that no
        // game code (Awake, OnEnable) runs in the builder.
        component->SetScript(script->GetInstanceID());
        gameObject.AddComponentWithoutNotification(*component);
        if (component->GetInstance() == nullptr)
        {
            error = where + "the script class Game." + settings.scriptClass + " of Game.dll is not found";
            return false;
        }
        for (const auto& field : settings.fields)
            if (!SetScriptFieldValue(*component, field.first.c_str(), field.second, error))
            {
                error = where + error;
                return false;
            }
        byName[settings.name] = &gameObject;
        components.push_back(component);
    }
    for (size_t i = 0; i < objects.size(); ++i)
        for (const auto& reference : objects[i].references)
        {
            auto found = byName.find(reference.second);
            if (found == byName.end())
            {
                error = "scripted object " + objects[i].name + ": no scripted object " + reference.second;
                return false;
            }
            if (!SetScriptFieldObject(*components[i], reference.first.c_str(), found->second, error))
            {
                error = "scripted object " + objects[i].name + ": " + error;
                return false;
            }
        }
    for (size_t i = 0; i < objects.size(); ++i)
    {
        Orvex::GameObject& gameObject = *byName[objects[i].name];
        writer.Add(gameObject);
        writer.Add(*gameObject.GetTransformPtr());
        writer.Add(*components[i]);
    }
    return true;
}
