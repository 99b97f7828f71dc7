#include "Platform/Vendors/Analytics/AnalyticsTracker.h"

AnalyticsTracker::AnalyticsTracker(const std::string& trackingIdentifier)
    : m_TrackingIdentifier(trackingIdentifier)
{
}

void AnalyticsTracker::Set(const std::string& field, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (auto it = m_Fields.begin(); it != m_Fields.end(); ++it)
        if (it->first == field)
        {
            if (value.empty())
                m_Fields.erase(it);
            else
                it->second = value;
            return;
        }
    if (!value.empty())
        m_Fields.emplace_back(field, value);
}

void AnalyticsTracker::Send(const AnalyticsHit& hit)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    AnalyticsHit sent = hit;
    sent.Set("&tid", m_TrackingIdentifier);
    for (const auto& field : m_Fields)
        if (sent.Find(field.first) == nullptr)
            sent.Set(field.first, field.second);
    m_Sent.push_back(std::move(sent));
}

std::vector<AnalyticsHit> AnalyticsTracker::GetSentHits() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Sent;
}

void AnalyticsTracker::ClearSentHits()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Sent.clear();
}

AnalyticsLibrary& AnalyticsLibrary::SharedInstance()
{
    static AnalyticsLibrary library;
    return library;
}

AnalyticsTracker& AnalyticsLibrary::TrackerWithTrackingId(const std::string& trackingIdentifier)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    std::unique_ptr<AnalyticsTracker>& tracker = m_Trackers[trackingIdentifier];
    if (tracker == nullptr)
        tracker = std::make_unique<AnalyticsTracker>(trackingIdentifier);
    return *tracker;
}

AnalyticsTracker* AnalyticsLibrary::FindTracker(const std::string& trackingIdentifier)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    auto found = m_Trackers.find(trackingIdentifier);
    return found != m_Trackers.end() ? found->second.get() : nullptr;
}

void AnalyticsLibrary::SetLogLevel(int level)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_LogLevel = level;
}

int AnalyticsLibrary::GetLogLevel() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_LogLevel;
}

void AnalyticsLibrary::Reset()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Trackers.clear();
    m_LogLevel = 0;
}
