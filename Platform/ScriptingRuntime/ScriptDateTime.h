#pragma once
// The class library's date and time value: 100-nanosecond ticks since 0001-01-01 00:00:00,
// no time zone kept (the kind is unspecified).
#include <cstdint>
#include <string>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

struct ScriptDateTime
{
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10000000;
    // The ticks of 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    static ScriptDateTime MinValue() { return ScriptDateTime(); }
    // The local wall-clock time now.
    static ScriptDateTime Now();
    static ScriptDateTime FromUnixSeconds(int64_t seconds);
    static ScriptDateTime FromParts(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);

    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const;
    int32_t Minute() const;
    int32_t Second() const;

    // The invariant culture's default text: "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    bool operator==(const ScriptDateTime&) const = default;
};

ORVEX_DECLARE_SCRIPT_STRUCT(ScriptDateTime)
