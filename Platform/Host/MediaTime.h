#pragma once
// A media time: value / timescale seconds; bit 0 of the flags marks a valid time.
#include <cstdint>

struct MediaTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;
};

enum
{
    kMediaTimeValid = 1,
};

inline MediaTime MakeMediaTime(int64_t value, int32_t timescale)
{
    MediaTime time;
    time.value = value;
    time.timescale = timescale;
    time.flags = timescale > 0 ? kMediaTimeValid : 0;
    return time;
}
inline MediaTime MediaTimeZero()
{
    return MakeMediaTime(0, 1);
}
inline double MediaTimeSeconds(const MediaTime& time)
{
    return (time.flags & kMediaTimeValid) && time.timescale > 0 ? double(time.value) / double(time.timescale) : 0.0;
}
// Orders valid times by their seconds (exactly, by cross-multiplying).
inline int CompareMediaTimes(const MediaTime& a, const MediaTime& b)
{
    const __int128 left = __int128(a.value) * (b.timescale > 0 ? b.timescale : 1);
    const __int128 right = __int128(b.value) * (a.timescale > 0 ? a.timescale : 1);
    return left < right ? -1 : left > right ? 1 : 0;
}
