#pragma once
// A client of the GI scene manager: told of scene loads and resets, and each frame of what
// changed among the scene's lights and in its ambient environment. The base keeps what the
// client has been told so far.
#include <climits>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/GI/Enlighten/GIGuidSet.h"

// One light the client knows: keyed and compared by its hash.
struct LightStateRecord
{
    Hash128 hash;
    int32_t instanceID;
};

struct LightChanges
{
    dynamic_array<LightStateRecord> added{kMemGI};
    dynamic_array<LightStateRecord> removed{kMemGI};
};

typedef GIGuidSet<LightStateRecord> LightState;

// Update flags: the phases of GISceneManager::Update a client takes part in.
enum
{
    kGIUpdateLights = 8,
    kGIUpdateEnvironment = 16,
    kGIUpdatePre = 32,
    kGIUpdateClient = 64,
};

class GISceneManagerClient
{
public:
    virtual int GetPriority() { return INT_MAX; }
    virtual uint32_t GetUpdateFlags() { return 0; }
    virtual void OnEngineHook() {}
    virtual void OnExitPlayMode() {}
    virtual void ReservedEvent4() {}
    virtual void LoadSceneData(const char* scenePath) { (void)scenePath; }
    virtual bool ReservedQuery6() = 0;
    virtual void ReservedEvent7() = 0;
    virtual bool ReservedQuery8() { return true; }
    virtual void OnPreUpdate() {}
    virtual void ReservedEvent10() {}
    virtual void ReservedEvent11() {}
    virtual void ReservedEvent12() {}
    virtual void LightsChanged(const LightChanges& changes);
    virtual void EnvironmentChanged(const Hash128& hash) { m_EnvironmentHash = hash; }
    virtual void ReservedEvent15() {}
    virtual void ReservedEvent16() {}
    virtual int GetLightMask() { return 3; }
    virtual void UpdateClient() {}
    virtual void ReservedEvent19() {}
    virtual void ReservedEvent20() {}
    virtual void Reset();
    virtual void ReservedEvent22() {}
    virtual int ReservedQuery23() { return -1; }
    virtual void ReleaseTransientData() {}
    virtual Hash128 GetEnvironmentHash();
    virtual bool IsActive() { return true; }

    LightState& GetLightState() { return m_LightState; }
    const Hash128& GetStoredEnvironmentHash() const { return m_EnvironmentHash; }
    void ZeroEnvironmentHash() { m_EnvironmentHash = Hash128(); }

protected:
    GISceneManagerClient() = default;
    // Clients are never deleted through the base.
    ~GISceneManagerClient() = default;

    LightState m_LightState;
    Hash128 m_EnvironmentHash;
};

// Walks both states in key order: records only in next are added, those only in current removed.
void DiffLightStates(LightState& current, LightState& next, LightChanges& changes);
