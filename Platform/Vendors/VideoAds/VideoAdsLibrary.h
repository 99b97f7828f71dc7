#pragma once
// The video-ad network's library as this host has it: no network, zones whose reward,
// daily views left and availability tests set, and plays that tests drive step by step.
// Main thread only, as the library's callbacks are.
#include <map>
#include <string>
#include <vector>

// Told to the delegate given at configuration.
class VideoAdsDelegate
{
public:
    virtual ~VideoAdsDelegate() {}
    virtual void OnAdAvailabilityChange(bool available, const std::string& zone) = 0;
    virtual void OnCurrencyReward(bool success, const std::string& currencyName, int amount, const std::string& zone) = 0;
};

// Told to the delegate given with a play.
class VideoAdsPlayDelegate
{
public:
    virtual ~VideoAdsPlayDelegate() {}
    virtual void OnAdStarted(const std::string& zone) = 0;
    virtual void OnAdAttemptFinished(bool shown, const std::string& zone) = 0;
};

struct VideoAdsZone
{
    // 0 or less: a plain zone.
    int reward = 0;
    int viewsLeftToday = 0;
    bool rewardAvailable = false;
    std::string currencyName = "Credits";
};

struct VideoAdsPlay
{
    std::string zone;
    bool confirmDialog = false;
    bool resultDialog = false;
};

class VideoAdsLibrary
{
public:
    static VideoAdsLibrary& SharedInstance();

    void Configure(const std::string& applicationIdentifier, const std::vector<std::string>& zones,
                   VideoAdsDelegate* delegate, bool logging);
    int GetZoneReward(const std::string& zone) const;
    int GetZoneViewsLeftToday(const std::string& zone) const;
    bool IsZoneRewardAvailable(const std::string& zone) const;
    void PlayZone(const std::string& zone, VideoAdsPlayDelegate* delegate, bool showPrePopup,
                            bool showPostPopup);

    // Test side. Zones nobody set answer as a default zone.
    void SetZone(const std::string& zone, const VideoAdsZone& answers);
    int GetConfigureCount() const { return m_ConfigureCount; }
    const std::string& GetConfiguredApplication() const { return m_Application; }
    const std::vector<std::string>& GetConfiguredZones() const { return m_ConfiguredZones; }
    const std::vector<VideoAdsPlay>& GetPlays() const { return m_Plays; }
    // The library's reports, to the delegates it was given; false when there is none.
    bool ReportAvailability(const std::string& zone, bool available);
    bool StartPlay();
    // Ends the latest play with the attempt-finished report.
    bool FinishPlay(bool shown);
    bool ReportReward(bool success, int amount);
    void Reset();

private:
    std::map<std::string, VideoAdsZone> m_Zones;
    int m_ConfigureCount = 0;
    std::string m_Application;
    std::vector<std::string> m_ConfiguredZones;
    VideoAdsDelegate* m_Delegate = nullptr;
    VideoAdsPlayDelegate* m_PlayDelegate = nullptr;
    std::vector<VideoAdsPlay> m_Plays;
};
