#pragma once
// The device's file system with the application's standard folders.
#include <string>
#include "Runtime/Serialize/FileSystem/LocalFileSystemPosix.h"

class LocalFileSystemiPhone : public LocalFileSystemPosix
{
public:
    virtual std::string BundlePath() const;
    virtual std::string ApplicationPath() const;
    virtual std::string ManagedPath() const;
    virtual std::string DataPath() const;
    virtual std::string TemporaryCachePath() const;
    virtual std::string UserDataFolder() const;
    // HOME joined with ".config/orvex3d", created (last component only) when missing; empty without HOME.
    virtual std::string UserConfigFolder() const;
    // Always empty, so messages that quote it carry no error text.
    virtual std::string LastErrorText() const;
};
