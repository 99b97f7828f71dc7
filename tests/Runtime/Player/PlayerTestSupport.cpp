#include "PlayerTestSupport.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

namespace playertest
{
namespace
{
double gScriptedNow = 0.0;

double ScriptedNow()
{
    return gScriptedNow;
}

template <class T> T& Produce(int classID, int index)
{
    DestroyManager(index);
    Object* produced = Object::Produce(classID, 0, kMemManager, ObjectCreationMode::Default);
    SetManagerByIndex(index, produced);
    return *static_cast<T*>(produced);
}
} // namespace

ScriptedClockScope::ScriptedClockScope(double start)
{
    gScriptedNow = start;
    SetTimeManagerRealtimeClock(&ScriptedNow);
}

ScriptedClockScope::~ScriptedClockScope()
{
    SetTimeManagerRealtimeClock(nullptr);
}

void ScriptedClockScope::Set(double seconds)
{
    gScriptedNow = seconds;
}

void ScriptedClockScope::Advance(double seconds)
{
    gScriptedNow += seconds;
}

double ScriptedClockScope::Now() const
{
    return gScriptedNow;
}

void RegisterPlayerClasses()
{
    Object::InitializeAllClasses();
    InputManager::InitializeClass();
    Orvex::CreateBehaviourManagers();
}

TimeManager& CreateTimeManager()
{
    return Produce<TimeManager>(ClassID(TimeManager), kTimeManager);
}

InputManager& CreateInputManager()
{
    return Produce<InputManager>(ClassID(InputManager), kInputManager);
}

DelayedCallManager& CreateDelayedCallManager()
{
    return Produce<DelayedCallManager>(ClassID(DelayedCallManager), kDelayedCallManager);
}

void DestroyManager(int index)
{
    Object* manager = OptionalManagerByIndex(index);
    SetManagerByIndex(index, nullptr);
    DestroySingleObject(manager);
}

void ReadTimeSettings(TimeManager& manager, float fixedTimestep, float maximumTimestep, float timeScale)
{
    dynamic_array<uint8_t> bytes;
    StreamWriteTransfer write(bytes, 0);
    write.Transfer(fixedTimestep, "Fixed Timestep");
    write.Transfer(maximumTimestep, "Maximum Allowed Timestep");
    write.Transfer(timeScale, "m_TimeScale");
    StreamReadTransfer read(bytes.data(), bytes.size(), 0, kMemManager);
    manager.VirtualRedirectTransfer(read);
}

RecordingBehaviour::RecordingBehaviour(MemoryLabel label)
    : Orvex::Behaviour(label), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this),
      m_UpdateManagerNode(this)
{
}

RecordingBehaviour::~RecordingBehaviour() = default;

RecordingBehaviour* RecordingBehaviour::Create(const std::string& label, int lists,
                                               std::vector<std::string>* log)
{
    RecordingBehaviour* behaviour = ORVEX_NEW(RecordingBehaviour, kMemBaseObject)(kMemBaseObject);
    behaviour->label = label;
    behaviour->lists = lists;
    behaviour->log = log;
    behaviour->AddToManager();
    return behaviour;
}

void RecordingBehaviour::Destroy(RecordingBehaviour* behaviour)
{
    if (behaviour == nullptr)
        return;
    behaviour->RemoveFromManager();
    Object::DestroyWithoutUnpersist(behaviour);
}

void RecordingBehaviour::Update()
{
    if (lists & kUpdateManagerList)
        Record("UpdateManager");
    else
        Record("Update");
    if (onUpdate != nullptr)
        onUpdate(*this);
}

void RecordingBehaviour::FixedUpdate()
{
    Record("FixedUpdate");
}

void RecordingBehaviour::LateUpdate()
{
    Record("LateUpdate");
    if (onLateUpdate != nullptr)
        onLateUpdate(*this);
}

void RecordingBehaviour::AddToManager()
{
    if (lists & kUpdateList)
        Orvex::GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
    if (lists & kFixedList)
        Orvex::GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
    if (lists & kLateList)
        Orvex::GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
    if (lists & kUpdateManagerList)
        Orvex::GetUpdateManager().AddBehaviour(m_UpdateManagerNode, 0);
}

void RecordingBehaviour::RemoveFromManager()
{
    m_UpdateNode.Unlink();
    m_FixedNode.Unlink();
    m_LateNode.Unlink();
    m_UpdateManagerNode.Unlink();
}

void RecordingBehaviour::Record(const char* callback)
{
    if (log != nullptr)
        log->push_back(std::string(callback) + " " + label);
}
RecordingAudio::RecordingAudio(std::vector<std::string>* log) : m_Log(log), m_Previous(GetAudioInterface())
{
    SetAudioInterface(this);
}

RecordingAudio::~RecordingAudio()
{
    SetAudioInterface(m_Previous);
}
} // namespace playertest
