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
struct ScratchAppRoot
{
    std::string folder;
    pid_t owner = 0;
};

inline ScratchAppRoot& TheScratchAppRoot()
{
    static ScratchAppRoot root;
    return root;
}

inline bool UseScratchAppRoot(const char* suite)
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    ScratchAppRoot& scratch = TheScratchAppRoot();
    scratch.folder = std::string(root != nullptr ? root : "/tmp") + "/" + suite + "-" + std::to_string(getpid());
    scratch.owner = getpid();
    setenv("ORVEX_APP_ROOT", scratch.folder.c_str(), 1);
    // Registered after the record is made, so it runs before the record is destroyed.
    std::atexit([] {
        if (getpid() != TheScratchAppRoot().owner)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(TheScratchAppRoot().folder, ignored);
    });
    return true;
}
} // namespace gametest
