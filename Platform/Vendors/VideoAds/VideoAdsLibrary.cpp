#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"

VideoAdsLibrary& VideoAdsLibrary::SharedInstance()
{
    static VideoAdsLibrary library;
    return library;
}

void VideoAdsLibrary::Configure(const std::string& applicationIdentifier, const std::vector<std::string>& zones,
                                VideoAdsDelegate* delegate, bool)
{
    ++m_ConfigureCount;
    m_Application = applicationIdentifier;
    m_ConfiguredZones = zones;
    m_Delegate = delegate;
}

int VideoAdsLibrary::GetZoneReward(const std::string& zone) const
{
    auto found = m_Zones.find(zone);
    return found != m_Zones.end() ? found->second.reward : 0;
}

int VideoAdsLibrary::GetZoneViewsLeftToday(const std::string& zone) const
{
    auto found = m_Zones.find(zone);
    return found != m_Zones.end() ? found->second.viewsLeftToday : 0;
}

bool VideoAdsLibrary::IsZoneRewardAvailable(const std::string& zone) const
{
    auto found = m_Zones.find(zone);
    return found != m_Zones.end() && found->second.rewardAvailable;
}

void VideoAdsLibrary::PlayZone(const std::string& zone, VideoAdsPlayDelegate* delegate, bool showPrePopup,
                                         bool showPostPopup)
{
    m_Plays.push_back(VideoAdsPlay{zone, showPrePopup, showPostPopup});
    m_PlayDelegate = delegate;
}

void VideoAdsLibrary::SetZone(const std::string& zone, const VideoAdsZone& answers)
{
    m_Zones[zone] = answers;
}

bool VideoAdsLibrary::ReportAvailability(const std::string& zone, bool available)
{
    if (m_Delegate == nullptr)
        return false;
    m_Delegate->OnAdAvailabilityChange(available, zone);
    return true;
}

bool VideoAdsLibrary::StartPlay()
{
    if (m_PlayDelegate == nullptr || m_Plays.empty())
        return false;
    m_PlayDelegate->OnAdStarted(m_Plays.back().zone);
    return true;
}

bool VideoAdsLibrary::FinishPlay(bool shown)
{
    if (m_PlayDelegate == nullptr || m_Plays.empty())
        return false;
    VideoAdsPlayDelegate* delegate = m_PlayDelegate;
    m_PlayDelegate = nullptr;
    delegate->OnAdAttemptFinished(shown, m_Plays.back().zone);
    return true;
}

bool VideoAdsLibrary::ReportReward(bool success, int amount)
{
    if (m_Delegate == nullptr || m_Plays.empty())
        return false;
    const std::string zone = m_Plays.back().zone;
    auto found = m_Zones.find(zone);
    m_Delegate->OnCurrencyReward(success, found != m_Zones.end() ? found->second.currencyName : std::string(), amount,
                             zone);
    return true;
}

void VideoAdsLibrary::Reset()
{
    *this = VideoAdsLibrary();
}
