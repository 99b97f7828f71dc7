// The folders are computed once per process. ctest runs each test in its own process, and every
// test sets the same environment before its first call, so the answers agree either way.
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "Platform/Posix/AppFolders.h"

namespace
{
std::string TestRoot()
{
    const char* tmp = getenv("ORVEX_TEST_TMP");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/AppFolders";
}

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    std::string executable(buffer, length > 0 ? static_cast<size_t>(length) : 0);
    return executable.substr(0, executable.rfind('/'));
}

const char* kApplication = "OrvexPlatformPosixTests";

class AppFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A trailing slash and XDG settings must not leak into the answers.
        setenv("ORVEX_APP_ROOT", (TestRoot() + "/").c_str(), 1);
        setenv("XDG_DATA_HOME", "/nonexistent/xdg-data", 1);
        setenv("XDG_CACHE_HOME", "/nonexistent/xdg-cache", 1);
        setenv("TMPDIR", (TestRoot() + "/tmp").c_str(), 1);
    }
};
} // namespace

TEST_F(AppFolders, AnswersFollowTheAppRoot)
{
    struct Case
    {
        const char* name;
        const char* (*query)();
        std::string expected;
    };
    const std::string root = TestRoot();
    const Case cases[] = {
        {"bundle", GetBundlePath, ExecutableFolder()},
        {"documents", GetDocumentsPath, root + "/.local/share/orvex/" + kApplication},
        {"library", GetLibraryPath, root + "/.local/share/orvex/" + kApplication + "/Library"},
        {"caches", GetCachesPath, root + "/.cache/orvex/" + kApplication},
        {"temporary", GetTemporaryPath, root + "/tmp"},
    };
    for (const Case& c : cases)
    {
        const char* answer = c.query();
        ASSERT_NE(answer, nullptr) << c.name;
        EXPECT_EQ(std::string(answer), c.expected) << c.name;
    }
}

TEST_F(AppFolders, AnswersAreKeptForTheRun)
{
    const char* documents = GetDocumentsPath();
    const char* caches = GetCachesPath();
    const char* temporary = GetTemporaryPath();
    ASSERT_NE(documents, nullptr);
    std::string keptDocuments = documents;

    setenv("ORVEX_APP_ROOT", "/elsewhere", 1);
    setenv("TMPDIR", "/elsewhere/tmp", 1);
    EXPECT_EQ(GetDocumentsPath(), documents);
    EXPECT_EQ(std::string(GetDocumentsPath()), keptDocuments);
    EXPECT_EQ(GetCachesPath(), caches);
    EXPECT_EQ(GetTemporaryPath(), temporary);
    setenv("ORVEX_APP_ROOT", (TestRoot() + "/").c_str(), 1);
    setenv("TMPDIR", (TestRoot() + "/tmp").c_str(), 1);
}

TEST_F(AppFolders, BundleHoldsTheExecutable)
{
    const char* bundle = GetBundlePath();
    ASSERT_NE(bundle, nullptr);
    std::string executable = std::string(bundle) + "/" + kApplication;
    EXPECT_EQ(access(executable.c_str(), X_OK), 0) << executable;
}

namespace
{
struct FallbackCase
{
    const char* name;
    const char* appRoot; // null: unset
    const char* xdgData;
    const char* xdgCache;
    const char* home;
    const char* tmpdir;
    const char* documents; // null: no answer
    const char* caches;
    const char* temporary;
};

void SetOrUnset(const char* name, const char* value)
{
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

bool Same(const char* answer, const char* expected)
{
    if (answer == nullptr || expected == nullptr)
        return answer == expected;
    return std::string(answer) == expected;
}

// Runs in a fresh process, so the folders are computed from this environment.
void CheckFallback(const FallbackCase& c)
{
    SetOrUnset("ORVEX_APP_ROOT", c.appRoot);
    SetOrUnset("XDG_DATA_HOME", c.xdgData);
    SetOrUnset("XDG_CACHE_HOME", c.xdgCache);
    SetOrUnset("HOME", c.home);
    SetOrUnset("TMPDIR", c.tmpdir);
    std::string library = c.documents != nullptr ? std::string(c.documents) + "/Library" : "";
    bool ok = Same(GetDocumentsPath(), c.documents) && Same(GetCachesPath(), c.caches) &&
              Same(GetTemporaryPath(), c.temporary) &&
              Same(GetLibraryPath(), c.documents != nullptr ? library.c_str() : nullptr);
    if (!ok)
        fprintf(stderr, "documents %s caches %s library %s temporary %s\n", GetDocumentsPath() ?: "(null)",
                GetCachesPath() ?: "(null)", GetLibraryPath() ?: "(null)", GetTemporaryPath() ?: "(null)");
    exit(ok ? 0 : 1);
}
} // namespace

TEST(AppFoldersFallback, HomeAndXdgRootsWithoutAppRoot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FallbackCase cases[] = {
        {"xdg", nullptr, "/x/data/", "/x/cache", "/h", "/t", "/x/data/orvex/OrvexPlatformPosixTests",
         "/x/cache/orvex/OrvexPlatformPosixTests", "/t"},
        {"home", nullptr, nullptr, "", "/h/", nullptr, "/h/.local/share/orvex/OrvexPlatformPosixTests",
         "/h/.cache/orvex/OrvexPlatformPosixTests", "/tmp"},
        {"app root wins", "/r", "/x/data", "/x/cache", "/h", "",
         "/r/.local/share/orvex/OrvexPlatformPosixTests", "/r/.cache/orvex/OrvexPlatformPosixTests", "/tmp"},
        {"no roots", "", nullptr, nullptr, nullptr, "/t//", nullptr, nullptr, "/t"},
    };
    for (const FallbackCase& c : cases)
        EXPECT_EXIT(CheckFallback(c), ::testing::ExitedWithCode(0), "") << c.name;
}
