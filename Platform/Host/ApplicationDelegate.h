#pragma once
// The application delegate's callbacks, as the application loop makes them on the main
// thread. The launch options and notification payloads this host has are plain text.
#include <map>
#include <string>

typedef std::map<std::string, std::string> LaunchOptions;

class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() {}
    virtual bool WillFinishLaunching(const LaunchOptions& options) = 0;
    virtual bool DidFinishLaunching(const LaunchOptions& options) = 0;
    virtual void DidBecomeActive() = 0;
    virtual void WillResignActive() = 0;
    virtual void DidEnterBackground() = 0;
    virtual void WillEnterForeground() = 0;
    virtual void DidReceiveMemoryWarning() = 0;
    virtual void WillTerminate() = 0;
};
