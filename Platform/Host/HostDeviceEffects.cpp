#include "Platform/Host/HostDeviceEffects.h"

namespace
{
struct Effects
{
    int vibrations = 0;
    std::vector<std::string> openedURLs;
    bool idleTimerDisabled = false;
    std::vector<HostShareSheet> openSheets;
    int presentedSheets = 0;
    HostNotificationSettings notificationSettings;
    int permissionRequests = 0;
    std::vector<HostLocalNotification> notifications;
    int badge = 0;
    std::vector<HostAlert> alerts;
};

Effects& Record()
{
    static Effects effects;
    return effects;
}
} // namespace

void HostVibrate()
{
    ++Record().vibrations;
}

int GetHostVibrationCount()
{
    return Record().vibrations;
}

void HostOpenURL(const std::string& url)
{
    Record().openedURLs.push_back(url);
}

const std::vector<std::string>& GetHostOpenedURLs()
{
    return Record().openedURLs;
}

void SetHostIdleTimerDisabled(bool disabled)
{
    Record().idleTimerDisabled = disabled;
}

bool IsHostIdleTimerDisabled()
{
    return Record().idleTimerDisabled;
}

void PresentHostShareSheet(HostShareSheet sheet)
{
    ++Record().presentedSheets;
    Record().openSheets.push_back(std::move(sheet));
}

const std::vector<HostShareSheet>& GetOpenHostShareSheets()
{
    return Record().openSheets;
}

int GetPresentedHostShareSheetCount()
{
    return Record().presentedSheets;
}

bool CloseHostShareSheet(bool shared)
{
    std::vector<HostShareSheet>& sheets = Record().openSheets;
    if (sheets.empty())
        return false;
    HostShareSheet sheet = std::move(sheets.front());
    sheets.erase(sheets.begin());
    if (sheet.completion)
        sheet.completion(shared);
    return true;
}

void SetHostNotificationSettings(const HostNotificationSettings& settings)
{
    Record().notificationSettings = settings;
}

HostNotificationSettings GetHostNotificationSettings()
{
    return Record().notificationSettings;
}

void RequestHostNotificationPermission()
{
    ++Record().permissionRequests;
}

int GetHostNotificationPermissionRequests()
{
    return Record().permissionRequests;
}

void ScheduleHostLocalNotification(const HostLocalNotification& notification)
{
    Record().notifications.push_back(notification);
}

const std::vector<HostLocalNotification>& GetScheduledHostLocalNotifications()
{
    return Record().notifications;
}

void CancelAllHostLocalNotifications()
{
    Record().notifications.clear();
}

void SetHostApplicationBadgeNumber(int number)
{
    Record().badge = number;
}

int GetHostApplicationBadgeNumber()
{
    return Record().badge;
}

void ShowHostAlert(HostAlert alert)
{
    Record().alerts.push_back(std::move(alert));
}

const std::vector<HostAlert>& GetShownHostAlerts()
{
    return Record().alerts;
}

bool PressHostAlertButton(int buttonIndex)
{
    std::vector<HostAlert>& alerts = Record().alerts;
    if (alerts.empty() || buttonIndex < 0 || buttonIndex >= static_cast<int>(alerts.back().buttons.size()))
        return false;
    HostAlert alert = std::move(alerts.back());
    alerts.pop_back();
    if (alert.onButton)
        alert.onButton(buttonIndex);
    return true;
}

void ResetHostDeviceEffects()
{
    Record() = Effects();
}
