#pragma once
// One hit as the analytics library sends it: its fields by name ("&t" the hit type:
// "event", "timing" or "screenview"), in the order they were set.
#include <string>
#include <utility>
#include <vector>

struct AnalyticsHit
{
    std::vector<std::pair<std::string, std::string>> fields;

    // Null when the hit has no such field.
    const std::string* Find(const std::string& name) const;
    void Set(const std::string& name, const std::string& value);
};

// The three builders, each finished into a hit. An absent label leaves its field out.
AnalyticsHit MakeAnalyticsEventHit(const std::string& category, const std::string& action, const std::string* label,
                                   long long value);
AnalyticsHit MakeAnalyticsTimingHit(const std::string& category, double intervalSeconds, const std::string& name,
                                    const std::string* label);
AnalyticsHit MakeAnalyticsScreenViewHit();
