#pragma once
// What the platform's device services do that an outsider would see or feel: vibration, the
// share sheet, local notifications and the badge, opened links, system alerts and the idle
// timer. This host records each call; tests read the record and play the player's part
// (pressing an alert button, closing the share sheet). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

void HostVibrate();
int GetHostVibrationCount();

// Asks the system to open the link; recorded as given.
void HostOpenURL(const std::string& url);
const std::vector<std::string>& GetHostOpenedURLs();

void SetHostIdleTimerDisabled(bool disabled);
bool IsHostIdleTimerDisabled();

struct HostShareSheet
{
    std::string subject;
    std::string body;
    bool hasBody = false;
    // Empty when no picture is offered.
    std::string imagePath;
    bool popover = false;
    // Runs when the sheet closes, whether or not the player shared.
    std::function<void(bool shared)> completion;
};
void PresentHostShareSheet(HostShareSheet sheet);
// Sheets presented and not closed yet, oldest first.
const std::vector<HostShareSheet>& GetOpenHostShareSheets();
int GetPresentedHostShareSheetCount();
// Closes the oldest open sheet and runs its completion; false when none is open.
bool CloseHostShareSheet(bool shared);

// The kinds of notification the player allows.
struct HostNotificationSettings
{
    bool alert = true;
    bool sound = true;
    bool badge = true;
};
void SetHostNotificationSettings(const HostNotificationSettings& settings);
HostNotificationSettings GetHostNotificationSettings();
void RequestHostNotificationPermission();
int GetHostNotificationPermissionRequests();

struct HostLocalNotification
{
    std::string alertBody;
    std::string soundName;
    // 0: no badge.
    int badgeNumber = 0;
    // Seconds of the host timer clock.
    double fireTime = 0.0;
};
void ScheduleHostLocalNotification(const HostLocalNotification& notification);
const std::vector<HostLocalNotification>& GetScheduledHostLocalNotifications();
void CancelAllHostLocalNotifications();
void SetHostApplicationBadgeNumber(int number);
int GetHostApplicationBadgeNumber();

// A system alert: buttons in index order; the cancel button, when there is one, is index 0.
struct HostAlert
{
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // Null: nobody hears of the press.
    std::function<void(int buttonIndex)> onButton;
};
void ShowHostAlert(HostAlert alert);
const std::vector<HostAlert>& GetShownHostAlerts();
// Presses a button of the most recent alert still shown (which closes it); false when no
// alert is shown or it has no such button.
bool PressHostAlertButton(int buttonIndex);

// Back to a device on which nothing happened yet.
void ResetHostDeviceEffects();
