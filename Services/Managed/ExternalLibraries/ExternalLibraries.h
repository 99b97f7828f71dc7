#pragma once
// The vendor libraries the application carries, listed beside the framework's plug-ins.
namespace kvinternal
{
class ExternalLibraryAdColony
{
public:
    static void RegisterPlugin();
};
class ExternalLibraryAdmob
{
public:
    static void RegisterPlugin();
};
class ExternalLibraryGoogleAnalytics
{
public:
    static void RegisterPlugin();
};
class ExternalLibrarySponsorpay
{
public:
    static void RegisterPlugin();
};
class ExternalLibrarySupersonic
{
public:
    static void RegisterPlugin();
};
} // namespace kvinternal
