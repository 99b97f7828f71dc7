#pragma once
// Points the suite's persistent folder at a scratch folder of its own under the tests'
// temporary folder (or /tmp), named after the suite and the process, and removes it when
// that process ends (a forked child that exits leaves it to its parent).
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gametest
{
inline std::string& ScratchAppRootFolder()
{
    static std::string folder;
    return folder;
}

inline pid_t& ScratchAppRootOwner()
{
    static pid_t owner = 0;
    return owner;
}

inline bool UseScratchAppRoot(const char* suite)
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    ScratchAppRootFolder() = std::string(root != nullptr ? root : "/tmp") + "/" + suite + "-" + std::to_string(getpid());
    ScratchAppRootOwner() = getpid();
    setenv("ORVEX_APP_ROOT", ScratchAppRootFolder().c_str(), 1);
    std::atexit([] {
        if (getpid() != ScratchAppRootOwner())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(ScratchAppRootFolder(), ignored);
    });
    return true;
}
} // namespace gametest
