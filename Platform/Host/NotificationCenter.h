#pragma once
// The default notification centre: observers by name, from any sender; a post calls the
// observers of its name in the order they were added, on the posting thread.
#include <functional>
#include <map>
#include <string>
#include <vector>

typedef std::map<std::string, std::string> NotificationUserInfo;

struct Notification
{
    std::string name;
    const void* object = nullptr;
    NotificationUserInfo userInfo;
};

class NotificationCenter
{
public:
    typedef std::function<void(const Notification&)> Observer;

    // The token identifies the observer for RemoveObserver.
    int AddObserver(const std::string& name, Observer observer);
    void RemoveObserver(int token);
    void Post(const std::string& name, const void* object, const NotificationUserInfo& userInfo = {});
    size_t GetObserverCount(const std::string& name) const;

private:
    struct Entry
    {
        int token;
        std::string name;
        Observer observer;
    };
    std::vector<Entry> m_Entries;
    int m_NextToken = 1;
};

NotificationCenter& GetNotificationCenter();
