#include "Platform/ScriptingRuntime/ScriptDateTime.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

namespace
{
constexpr int64_t kTicksPerDay = ScriptDateTime::kTicksPerSecond * 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = ScriptDateTime::kUnixEpochTicks / kTicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's civil
// calendar algorithms).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate
{
    int32_t year;
    int32_t month;
    int32_t day;
};

CivilDate CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    return CivilDate{int32_t(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), int32_t(month), int32_t(day)};
}

CivilDate DateOf(int64_t ticks)
{
    return CivilFromDays(ticks / kTicksPerDay - kEpochDays);
}

int64_t SecondOfDay(int64_t ticks)
{
    return (ticks % kTicksPerDay) / ScriptDateTime::kTicksPerSecond;
}
} // namespace

ScriptDateTime ScriptDateTime::Now()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t micro = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    const time_t seconds = time_t(micro / 1000000);
    struct tm local;
    localtime_r(&seconds, &local);
    ScriptDateTime value;
    value.ticks = kUnixEpochTicks + (micro + int64_t(local.tm_gmtoff) * 1000000) * 10;
    return value;
}

ScriptDateTime ScriptDateTime::FromUnixSeconds(int64_t seconds)
{
    ScriptDateTime value;
    value.ticks = kUnixEpochTicks + seconds * kTicksPerSecond;
    return value;
}

ScriptDateTime ScriptDateTime::FromParts(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                         int32_t second)
{
    const int64_t days = DaysFromCivil(year, month, day);
    return FromUnixSeconds(days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second);
}

int32_t ScriptDateTime::Year() const
{
    return DateOf(ticks).year;
}

int32_t ScriptDateTime::Month() const
{
    return DateOf(ticks).month;
}

int32_t ScriptDateTime::Day() const
{
    return DateOf(ticks).day;
}

int32_t ScriptDateTime::Hour() const
{
    return int32_t(SecondOfDay(ticks) / 3600);
}

int32_t ScriptDateTime::Minute() const
{
    return int32_t(SecondOfDay(ticks) / 60 % 60);
}

int32_t ScriptDateTime::Second() const
{
    return int32_t(SecondOfDay(ticks) % 60);
}

std::string ScriptDateTime::ToString() const
{
    const CivilDate date = DateOf(ticks);
    const int64_t second = SecondOfDay(ticks);
    char text[40];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%02d", date.month, date.day, date.year,
                  int(second / 3600), int(second / 60 % 60), int(second % 60));
    return text;
}

ORVEX_SCRIPT_STRUCT(ScriptDateTime, kCoreLibraryImageName, "System", "DateTime")
{
    ORVEX_PRIVATE_FIELD(ticks);
}
