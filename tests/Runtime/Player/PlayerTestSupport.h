#pragma once
// Managers and a scripted real-time clock for the player module's tests.
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/BehaviourListNode.h"
#include "Runtime/Core/Modules/IAudio.h"

class TimeManager;
class InputManager;
class DelayedCallManager;

namespace playertest
{
// The time manager reads this clock while a ScriptedClockScope lives.
class ScriptedClockScope
{
public:
    explicit ScriptedClockScope(double start = 100.0);
    ~ScriptedClockScope();
    ScriptedClockScope(const ScriptedClockScope&) = delete;
    ScriptedClockScope& operator=(const ScriptedClockScope&) = delete;

    void Set(double seconds);
    void Advance(double seconds);
    double Now() const;
};

// Registers the classes and builds the key-name tables. Safe to call from every test.
void RegisterPlayerClasses();

// Produces the managers into their slots of the manager table, and removes and destroys
// them again.
TimeManager& CreateTimeManager();
InputManager& CreateInputManager();
DelayedCallManager& CreateDelayedCallManager();
void DestroyManager(int index);

// Stores (fixed timestep, maximum allowed timestep, time scale) through the read pass.
void ReadTimeSettings(TimeManager& manager, float fixedTimestep, float maximumTimestep, float timeScale);

// A behaviour outside every game object, linked straight into the update lists it is
// given; records each call into the log as "<callback> <label>".
class RecordingBehaviour : public Orvex::Behaviour
{
public:
    explicit RecordingBehaviour(MemoryLabel label);
    ~RecordingBehaviour() override;

    enum Lists
    {
        kUpdateList = 1,
        kFixedList = 2,
        kLateList = 4,
        kUpdateManagerList = 8,
    };
    static RecordingBehaviour* Create(const std::string& label, int lists, std::vector<std::string>* log);
    static void Destroy(RecordingBehaviour* behaviour);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    std::string label;
    int lists = 0;
    std::vector<std::string>* log = nullptr;
    // Runs after the Update record, when set.
    void (*onUpdate)(RecordingBehaviour&) = nullptr;
    void (*onLateUpdate)(RecordingBehaviour&) = nullptr;

private:
    void Record(const char* callback);

    Orvex::BehaviourListNode m_UpdateNode;
    Orvex::BehaviourListNode m_FixedNode;
    Orvex::BehaviourListNode m_LateNode;
    Orvex::BehaviourListNode m_UpdateManagerNode;
};

// An audio module that records the calls the player makes at its points ("audio fixed",
// "audio update", "audio frame end", "audio scene load", "audio quit") into the log, and
// installs itself for its lifetime.
class RecordingAudio : public IAudio
{
public:
    explicit RecordingAudio(std::vector<std::string>* log);
    ~RecordingAudio() override;
    void SetListenerPause(bool) override {}
    void SetGlobalPause(bool) override {}
    void FixedUpdate() override { Record("audio fixed"); }
    void Update() override { Record("audio update"); }
    void QuitHook() override { Record("audio quit"); }
    void FrameEndHook() override { Record("audio frame end"); }
    void SceneLoadHook() override { Record("audio scene load"); }
    void SpareHookA() override {}
    void SpareHookB() override {}
    AudioClip* CreateAudioClipFromDownload(WWW&, bool, bool, int) override { return nullptr; }
    bool IsFormatSupported(const char*) override { return false; }
    AudioKit::DSP* GetOrCreateFilterDSP(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour*) override { return nullptr; }
    void DeleteAudioCustomFilter(AudioCustomFilter*) override {}
    AudioKit::DSP* GetFilterDSP(AudioCustomFilter*) override { return nullptr; }
    void SetDSPBypass(AudioKit::DSP*, bool) override {}
    void AudioManagerAfterLoad(int) override {}

private:
    void Record(const char* call) { m_Log->push_back(call); }
    std::vector<std::string>* m_Log;
    IAudio* m_Previous;
};
} // namespace playertest
