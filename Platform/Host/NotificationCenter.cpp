#include "Platform/Host/NotificationCenter.h"
#include <algorithm>

int NotificationCenter::AddObserver(const std::string& name, Observer observer)
{
    const int token = m_NextToken++;
    m_Entries.push_back(Entry{token, name, std::move(observer)});
    return token;
}

void NotificationCenter::RemoveObserver(int token)
{
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.token == token; }),
                    m_Entries.end());
}

void NotificationCenter::Post(const std::string& name, const void* object, const NotificationUserInfo& userInfo)
{
    Notification notification{name, object, userInfo};
    // Observers may add or remove observers.
    std::vector<Observer> observers;
    for (const Entry& e : m_Entries)
        if (e.name == name)
            observers.push_back(e.observer);
    for (const Observer& observer : observers)
        observer(notification);
}

size_t NotificationCenter::GetObserverCount(const std::string& name) const
{
    return size_t(std::count_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.name == name; }));
}

NotificationCenter& GetNotificationCenter()
{
    static NotificationCenter center;
    return center;
}
