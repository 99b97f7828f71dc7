#include "Runtime/iOS/NotificationStore.h"

namespace
{
struct Store
{
    std::vector<NotificationUserInfo> local;
    std::vector<NotificationUserInfo> remote;
    std::string deviceToken;
    std::string registrationError;
};

Store& GetStore()
{
    static Store store;
    return store;
}
} // namespace

void StoreLocalNotification(const NotificationUserInfo& notification)
{
    GetStore().local.push_back(notification);
}

void StoreRemoteNotification(const NotificationUserInfo& notification)
{
    GetStore().remote.push_back(notification);
}

void StoreDeviceToken(const std::string& token)
{
    GetStore().deviceToken = token;
}

void StoreRegistrationError(const std::string& description)
{
    GetStore().registrationError = description.empty() ? std::string("unknown error") : description;
}

const std::vector<NotificationUserInfo>& GetStoredLocalNotifications()
{
    return GetStore().local;
}

const std::vector<NotificationUserInfo>& GetStoredRemoteNotifications()
{
    return GetStore().remote;
}

const std::string& GetStoredDeviceToken()
{
    return GetStore().deviceToken;
}

const std::string& GetStoredRegistrationError()
{
    return GetStore().registrationError;
}

void ClearNotificationStore()
{
    GetStore() = Store();
}
