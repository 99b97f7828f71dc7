#include "Runtime/GI/Enlighten/GISceneManager.h"
#include <algorithm>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/GI/Enlighten/GIHashes.h"
#include "Runtime/GI/Enlighten/GISceneManagerClient.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/LightmapSettings.h"

namespace
{
GISceneManager* g_SceneManager = nullptr;

void EngineHook()
{
    if (g_SceneManager)
        g_SceneManager->OnEngineHook();
}

void ExitPlayModeHook()
{
    if (g_SceneManager)
        g_SceneManager->OnExitPlayMode();
}

int ReadGISceneMode()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings ? settings->GetGISceneMode() : 0;
}

bool HasAllFlags(GISceneManagerClient& client, uint32_t flags)
{
    return (client.GetUpdateFlags() & flags) == flags;
}

bool TakesLight(Light& light, int mask)
{
    if (light.IsPersistent() || !light.GetEnabled())
        return false;
    Orvex::GameObject* go = light.GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return false;
    const int value = light.GetLightmappingForBake();
    return (value & mask) == value;
}
} // namespace

GISceneManager::GISceneManager() : m_Clients(kMemDynamicArray), m_LastGISceneMode(0)
{
    GetGlobalCallbacks().notRun16.Register(&EngineHook);
    GetGlobalCallbacks().notRun17.Register(&ExitPlayModeHook);
}

GISceneManager::~GISceneManager()
{
    GetGlobalCallbacks().notRun16.Unregister(&EngineHook);
    GetGlobalCallbacks().notRun17.Unregister(&ExitPlayModeHook);
}

void GISceneManager::AddClient(GISceneManagerClient* client)
{
    m_Clients.push_back(client);
    std::sort(m_Clients.begin(), m_Clients.end(), [](GISceneManagerClient* a, GISceneManagerClient* b) {
        if (a == nullptr || b == nullptr)
            return b == nullptr && a != nullptr;
        return a->GetPriority() < b->GetPriority();
    });
}

void GISceneManager::RemoveClient(GISceneManagerClient* client)
{
    GISceneManagerClient** found = std::find(m_Clients.begin(), m_Clients.end(), client);
    if (found != m_Clients.end())
        m_Clients.erase(found);
}

bool GISceneManager::BeginEvent()
{
    m_LastGISceneMode = ReadGISceneMode();
    return m_LastGISceneMode != 2 && !m_Clients.empty();
}

void GISceneManager::LoadSceneData(const char* scenePath)
{
    if (!BeginEvent())
        return;
    for (GISceneManagerClient* client : m_Clients)
        if (client)
            client->LoadSceneData(scenePath);
}

void GISceneManager::OnEngineHook()
{
    if (!BeginEvent())
        return;
    for (GISceneManagerClient* client : m_Clients)
        if (client)
            client->OnEngineHook();
}

void GISceneManager::OnExitPlayMode()
{
    if (!BeginEvent())
        return;
    for (GISceneManagerClient* client : m_Clients)
        if (client)
            client->OnExitPlayMode();
}

void GISceneManager::ResetClients()
{
    for (GISceneManagerClient* client : m_Clients)
        if (client)
            client->Reset();
}

void GISceneManager::Update()
{
    m_LastGISceneMode = ReadGISceneMode();
    if (m_LastGISceneMode == 2)
        return;
    dynamic_array<GISceneManagerClient*> active(kMemTempAlloc);
    for (GISceneManagerClient* client : m_Clients)
        if (client && client->IsActive())
            active.push_back(client);
    if (active.empty())
        return;

    for (GISceneManagerClient* client : active)
        if (HasAllFlags(*client, kGIUpdatePre))
            client->OnPreUpdate();

    for (GISceneManagerClient* client : active)
    {
        if (!HasAllFlags(*client, kGIUpdateLights))
            continue;
        const int mask = client->GetLightMask();
        LightState next;
        if (LightManager* lights = GetLightManagerPtr())
            for (Light* light : *lights)
                if (TakesLight(*light, mask))
                    next.Append(LightStateRecord{ComputeLightHash(*light), light->GetInstanceID()});
        next.MarkChanged();
        LightChanges changes;
        DiffLightStates(client->GetLightState(), next, changes);
        if (!changes.added.empty() || !changes.removed.empty())
            client->LightsChanged(changes);
    }

    for (GISceneManagerClient* client : active)
    {
        if (!HasAllFlags(*client, kGIUpdateEnvironment))
            continue;
        const Hash128 hash = client->GetEnvironmentHash();
        const Hash128& stored = client->GetStoredEnvironmentHash();
        if (hash.hashData.u64[0] != stored.hashData.u64[0] || hash.hashData.u64[1] != stored.hashData.u64[1])
            client->EnvironmentChanged(hash);
    }

    for (GISceneManagerClient* client : active)
        if (HasAllFlags(*client, kGIUpdateClient))
            client->UpdateClient();
}

void CreateGISceneManager()
{
    if (g_SceneManager == nullptr)
        g_SceneManager = ORVEX_NEW(GISceneManager, kMemGI)();
}

void ReleaseGISceneManager()
{
    ORVEX_DELETE(g_SceneManager, kMemGI);
    g_SceneManager = nullptr;
}

bool HasGISceneManager()
{
    return g_SceneManager != nullptr;
}

GISceneManager* GetGISceneManager()
{
    return g_SceneManager;
}

void UpdateGISceneManager()
{
    if (g_SceneManager)
        g_SceneManager->Update();
}
