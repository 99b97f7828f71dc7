#include "Platform/Host/HostNotificationCenter.h"
#include <algorithm>

HostNotificationCenter& GetDefaultNotificationCenter()
{
    static HostNotificationCenter center;
    return center;
}

void HostNotificationCenter::AddObserver(const void* observer, const std::string& name, const Callback& callback)
{
    m_Observers.push_back(Registration{observer, name, callback});
}

void HostNotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    m_Observers.erase(std::remove_if(m_Observers.begin(), m_Observers.end(),
                                     [&](const Registration& registration) {
                                         return registration.observer == observer &&
                                                (name.empty() || registration.name == name);
                                     }),
                      m_Observers.end());
}

void HostNotificationCenter::Post(const std::string& name, const void* sender)
{
    // An observer may register or remove observers while it runs.
    const std::vector<Registration> observers = m_Observers;
    for (const Registration& registration : observers)
        if (registration.name == name)
            registration.callback(sender);
}

bool HostNotificationCenter::IsObserving(const void* observer, const std::string& name) const
{
    return std::any_of(m_Observers.begin(), m_Observers.end(), [&](const Registration& registration) {
        return registration.observer == observer && registration.name == name;
    });
}
