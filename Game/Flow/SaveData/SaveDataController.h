#pragma once
// Reads and writes the player's save data. The XML form is the default controller; the
// events tell listeners whether a save reached the disk.
#include <memory>
#include <optional>
#include <string>
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"

namespace Game
{
typedef ScriptDelegate<void()> SaveDataEvent;

class SaveDataController
{
public:
    SaveDataController();
    virtual ~SaveDataController() = default;

    void add_SuccessEvent(const SaveDataEvent::Handler& handler) { SuccessEvent += handler; }
    void remove_SuccessEvent(const SaveDataEvent::Handler& handler) { SuccessEvent -= handler; }
    void add_FailureEvent(const SaveDataEvent::Handler& handler) { FailureEvent += handler; }
    void remove_FailureEvent(const SaveDataEvent::Handler& handler) { FailureEvent -= handler; }

    // Writes the whole container to path; a null container or an empty path does nothing.
    virtual void Save(const SaveDataContainer* container, const std::string& path) = 0;
    // None for an empty path, a missing file or one that cannot be read.
    virtual std::optional<SaveDataContainer> Load(const std::string& path) = 0;

    void OnSuccess();
    void OnFailure();

    // The default (XML) controller, made on first use.
    static SaveDataController& get_Instance();
    static void Destroy();

    SaveDataEvent SuccessEvent;
    SaveDataEvent FailureEvent;

private:
    static std::unique_ptr<SaveDataController> s_Instance;
};
} // namespace Game
