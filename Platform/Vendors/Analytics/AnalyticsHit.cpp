#include "Platform/Vendors/Analytics/AnalyticsHit.h"
#include <cstdio>

const std::string* AnalyticsHit::Find(const std::string& name) const
{
    for (const auto& field : fields)
        if (field.first == name)
            return &field.second;
    return nullptr;
}

void AnalyticsHit::Set(const std::string& name, const std::string& value)
{
    for (auto& field : fields)
        if (field.first == name)
        {
            field.second = value;
            return;
        }
    fields.emplace_back(name, value);
}

AnalyticsHit MakeAnalyticsEventHit(const std::string& category, const std::string& action, const std::string* label,
                                   long long value)
{
    AnalyticsHit hit;
    hit.Set("&t", "event");
    hit.Set("&ec", category);
    hit.Set("&ea", action);
    if (label != nullptr)
        hit.Set("&el", *label);
    hit.Set("&ev", std::to_string(value));
    return hit;
}

AnalyticsHit MakeAnalyticsTimingHit(const std::string& category, double intervalSeconds, const std::string& name,
                                    const std::string* label)
{
    AnalyticsHit hit;
    hit.Set("&t", "timing");
    hit.Set("&utc", category);
    char interval[64];
    std::snprintf(interval, sizeof(interval), "%.17g", intervalSeconds);
    hit.Set("&utt", interval);
    hit.Set("&utv", name);
    if (label != nullptr)
        hit.Set("&utl", *label);
    return hit;
}

AnalyticsHit MakeAnalyticsScreenViewHit()
{
    AnalyticsHit hit;
    hit.Set("&t", "screenview");
    return hit;
}
