#pragma once
// Points the suite's persistent folder at a scratch folder of its own under the tests'
// temporary folder (or /tmp), named after the suite and the process.
#include <unistd.h>
#include <cstdlib>
#include <string>

namespace gametest
{
inline bool UseScratchAppRoot(const char* suite)
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    const std::string folder = std::string(root != nullptr ? root : "/tmp") + "/" + suite + "-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", folder.c_str(), 1);
    return true;
}
} // namespace gametest
