#pragma once
// The pattern every native service manager follows: a receiver id for its answers, the live
// back ends by module identifier, creation by class name from the shared settings, set-up,
// disposal and requests on the main queue, answers through the message channel.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Services/iOS/Core/BackendData.h"

class NativeBackend;

class NativeModuleManager
{
public:
    // The name heads the manager's log lines.
    explicit NativeModuleManager(const char* name);

    // Keeps the receiver and starts an empty module table; earlier back ends are released
    // without their Dispose.
    void Configure(int32_t receiver);
    bool IsConfigured() const { return m_Modules.has_value(); }
    int32_t GetReceiver() const { return m_Receiver; }

    // Creates the back end of the named class with the settings (null: none). False, with
    // "Failed to create backend %@", when the class is unknown or refuses the settings; false
    // too before Configure, as there is nowhere to keep the back end.
    bool CreateModule(const std::string& moduleIdentifier, const std::string& className, const BackendData* data);
    // Set-up on the main queue.
    void InitModule(const std::string& moduleIdentifier);
    // Removed at once; its Dispose later on the main queue.
    void DisposeModule(const std::string& moduleIdentifier);

    // The back end now, or null.
    std::shared_ptr<NativeBackend> Find(const std::string& moduleIdentifier) const;
    // Runs the call with the back end looked up now, later on the main queue; for an unknown
    // identifier the call runs with null.
    void Schedule(const std::string& moduleIdentifier, std::function<void(NativeBackend*)> call);
    // As Schedule, for a module that exists now only; false (nothing scheduled) otherwise.
    bool ScheduleIfPresent(const std::string& moduleIdentifier, std::function<void(NativeBackend*)> call);
    std::vector<std::string> GetModuleIdentifiers() const;

    // One message to the kept receiver.
    void Fire(int32_t callbackMethod, const std::string& moduleIdentifier,
              const std::vector<std::string>& arguments = {}) const;

    // Unconfigured again (tests).
    void Reset();

private:
    const char* m_Name;
    int32_t m_Receiver = 0;
    std::optional<std::map<std::string, std::shared_ptr<NativeBackend>>> m_Modules;
};
