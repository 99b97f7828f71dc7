#pragma once
// The application's default notification centre: observers registered by name (and an
// observer identity, so that one can be removed from every name at once) are called in
// registration order when a notification of that name is posted. Main thread only.
#include <functional>
#include <string>
#include <vector>

class HostNotificationCenter
{
public:
    typedef std::function<void(const void* sender)> Callback;

    void AddObserver(const void* observer, const std::string& name, const Callback& callback);
    // Every registration of the observer under the name; an empty name removes it from all.
    void RemoveObserver(const void* observer, const std::string& name = std::string());
    void Post(const std::string& name, const void* sender);
    bool IsObserving(const void* observer, const std::string& name) const;

    void Clear() { m_Observers.clear(); }

private:
    struct Registration
    {
        const void* observer;
        std::string name;
        Callback callback;
    };
    std::vector<Registration> m_Observers;
};

HostNotificationCenter& GetDefaultNotificationCenter();
