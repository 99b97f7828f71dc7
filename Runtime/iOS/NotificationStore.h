#pragma once
// What the engine keeps of the notifications the application receives. Nothing in this
// system's scripting layer reads it.
#include <string>
#include <vector>
#include "Platform/Host/NotificationCenter.h"

void StoreLocalNotification(const NotificationUserInfo& notification);
void StoreRemoteNotification(const NotificationUserInfo& notification);
void StoreDeviceToken(const std::string& token);
// An empty description is kept as "unknown error".
void StoreRegistrationError(const std::string& description);

const std::vector<NotificationUserInfo>& GetStoredLocalNotifications();
const std::vector<NotificationUserInfo>& GetStoredRemoteNotifications();
const std::string& GetStoredDeviceToken();
const std::string& GetStoredRegistrationError();
void ClearNotificationStore();
