#pragma once
// Managers and a scripted real-time clock for the player module's tests.
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/BehaviourListNode.h"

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
} // namespace playertest
