#pragma once
// The platforms a module configuration may name; this game runs as IOS.
namespace kvutil
{
enum class Platform
{
    UNKNOWN = 0,
    ANDROID = 1,
    IOS = 2,
    WINDOWS_PHONE_8 = 3,
    WINDOWS_RT = 4,
    LINUX = 5,
    PS4 = 6,
    XBOX_ONE = 7,
    EDITOR = 8,
    ALL = 9,
};

enum class ViewState
{
    VIEWSTATE_FULLSCREEN = 0,
    VIEWSTATE_FILLED = 1,
    VIEWSTATE_SNAPPED = 2,
};
} // namespace kvutil
