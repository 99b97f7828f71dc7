#pragma once
// The switchboard between the scene and the real-time GI runtime: a priority-sorted list of
// clients told of scene loads and resets, and once a frame of what changed among the lights
// and in the ambient environment.
#include "Runtime/Core/Containers/dynamic_array.h"

class GISceneManagerClient;

class GISceneManager
{
public:
    // Registers the engine hook (global array 16) and the exit-play-mode hook (array 17).
    GISceneManager();
    ~GISceneManager();
    GISceneManager(const GISceneManager&) = delete;
    GISceneManager& operator=(const GISceneManager&) = delete;

    void AddClient(GISceneManagerClient* client);
    void RemoveClient(GISceneManagerClient* client);
    void LoadSceneData(const char* scenePath);
    void ResetClients();
    void Update();
    void OnEngineHook();
    void OnExitPlayMode();

    size_t GetClientCount() const { return m_Clients.size(); }
    int GetLastGISceneMode() const { return m_LastGISceneMode; }

private:
    // False when the scene mode is 2 or there are no clients.
    bool BeginEvent();

    dynamic_array<GISceneManagerClient*> m_Clients;
    int m_LastGISceneMode;
};

void CreateGISceneManager();
void ReleaseGISceneManager();
bool HasGISceneManager();
GISceneManager* GetGISceneManager();
// The frame loop's GI hook: the manager's Update when there is one.
void UpdateGISceneManager();
