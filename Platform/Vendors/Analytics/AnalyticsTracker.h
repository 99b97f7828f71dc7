#pragma once
// A tracker of one tracking identifier: fields set on it go into every hit it sends until
// they are cleared; sent hits are recorded in order. Any thread may send: a lock keeps the
// record whole.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "Platform/Vendors/Analytics/AnalyticsHit.h"

class AnalyticsTracker
{
public:
    explicit AnalyticsTracker(const std::string& trackingIdentifier);
    const std::string& GetTrackingIdentifier() const { return m_TrackingIdentifier; }

    // An empty value clears the field.
    void Set(const std::string& field, const std::string& value);
    // Records the hit with the tracker's fields added ("&tid" and any set field).
    void Send(const AnalyticsHit& hit);
    std::vector<AnalyticsHit> GetSentHits() const;
    void ClearSentHits();

private:
    const std::string m_TrackingIdentifier;
    mutable std::mutex m_Lock;
    std::vector<std::pair<std::string, std::string>> m_Fields;
    std::vector<AnalyticsHit> m_Sent;
};

// The library's shared instance: one tracker per tracking identifier, and its logger level.
class AnalyticsLibrary
{
public:
    static AnalyticsLibrary& SharedInstance();
    AnalyticsTracker& TrackerWithTrackingId(const std::string& trackingIdentifier);
    // Null when no tracker of that identifier was made.
    AnalyticsTracker* FindTracker(const std::string& trackingIdentifier);
    void SetLogLevel(int level);
    int GetLogLevel() const;
    // Drops every tracker and the level (tests).
    void Reset();

private:
    mutable std::mutex m_Lock;
    std::map<std::string, std::unique_ptr<AnalyticsTracker>> m_Trackers;
    int m_LogLevel = 0;
};
