#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sys/utsname.h>
#include <thread>
#include "Platform/Host/SystemVersion.h"
#include "Platform/Posix/DispatchSemaphore.h"
#include "Runtime/iOS/DeviceGeneration.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Runtime/iOS/TargetResolution.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
struct GenerationRow
{
    const char* model;
    int generation;
    float dpi;
};

TEST(DeviceGeneration, FollowsTheModelTableInOrder)
{
    const GenerationRow rows[] = {
        {"iPhone2,1", 3, 163.0f},   {"iPhone2,2", 10001, 326.0f}, {"iPhone3,3", 8, 326.0f},
        {"iPhone4,1", 11, 326.0f},  {"iPhone5,2", 13, 326.0f},    {"iPhone5,3", 17, 326.0f},
        {"iPhone6,2", 18, 326.0f},  {"iPhone7,2", 21, 326.0f},    {"iPhone7,1", 22, 401.0f},
        {"iPhone7,10", 22, 401.0f}, {"iPhone7,25", 21, 326.0f},   {"iPhone8,1", 10001, 326.0f},
        {"iPod4,1", 9, 326.0f},     {"iPod4,2", 10003, 326.0f},   {"iPod5,1", 14, 326.0f},
        {"iPod7,1", 10003, 326.0f}, {"iPad2,4", 10, 132.0f},      {"iPad2,5", 15, 163.0f},
        {"iPad3,3", 12, 264.0f},    {"iPad3,4", 16, 264.0f},      {"iPad4,1", 19, 264.0f},
        {"iPad4,4", 20, 326.0f},    {"iPad4,6", 20, 326.0f},      {"iPad4,7", 23, 326.0f},
        {"iPad5,1", 10002, 264.0f}, {"iPad5,3", 24, 264.0f},      {"iPad5,", 10002, 264.0f},
        {"iPad4,", 19, 264.0f},     {"x86_64", 0, -1.0f},         {"", 0, -1.0f},
        {"Phone5,3", 0, -1.0f},
    };
    for (const GenerationRow& row : rows)
    {
        EXPECT_EQ(row.generation, DeviceGenerationForModel(row.model)) << row.model;
        EXPECT_EQ(row.dpi, ScreenDPIForGeneration(row.generation)) << row.model;
    }
    EXPECT_EQ(0, DeviceGenerationForModel(nullptr));
}

TEST(DeviceGeneration, ThisHostIsAnUnrecognisedDeviceAskedAgainEachTime)
{
    EXPECT_EQ(0, GetDeviceGeneration());
    EXPECT_EQ(-1.0f, GetScreenDPI());
    EXPECT_EQ(-1.0f, GetScreenDPI());
}

TEST(DeviceInfo, AnswersForThisHost)
{
    struct utsname name;
    ASSERT_EQ(0, uname(&name));
    ASSERT_NE(nullptr, GetDeviceModel());
    EXPECT_STREQ(name.machine, GetDeviceModel());
    EXPECT_EQ(GetDeviceModel(), GetDeviceModel());
    EXPECT_EQ(std::string(name.machine), GetProcessorArchitectureName());
    EXPECT_STREQ("iOS", GetSystemName());
    EXPECT_EQ(GetHostSystemVersion(), GetSystemVersion());
    EXPECT_EQ(std::string("iOS ") + GetSystemVersion(), GetOperatingSystemDescription());
    EXPECT_EQ(int(std::thread::hardware_concurrency()), QueryProcessorCount());
    // Machines with more than 4 GB must not wrap round 32 bits.
    const long long expectedMB =
        (static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE)) >> 20;
    EXPECT_EQ(expectedMB, GetPhysicalMemoryMB());
    EXPECT_GT(GetPhysicalMemoryMB(), 0);
}

TEST(DeviceInfo, TheVendorIdentifierIsMadeOnceAndKept)
{
    const std::string folder = TestTempFolder("DeviceInfo") + "/Library";
    std::filesystem::remove_all(folder);
    const std::string first = LoadOrCreateVendorIdentifier(folder);
    ASSERT_EQ(36u, first.size());
    EXPECT_EQ(std::string::npos, first.find_first_of("abcdef"));
    EXPECT_EQ(first, LoadOrCreateVendorIdentifier(folder));
    EXPECT_NE(first, LoadOrCreateVendorIdentifier(TestTempFolder("DeviceInfo") + "/Other"));

    // A file that holds no identifier is replaced by a new identity.
    std::ofstream(folder + "/VendorIdentifier", std::ios::trunc) << "not an identifier\n";
    const std::string replaced = LoadOrCreateVendorIdentifier(folder);
    EXPECT_EQ(36u, replaced.size());
    EXPECT_NE(first, replaced);
    EXPECT_EQ("", LoadOrCreateVendorIdentifier(""));

    // A folder that cannot be made gives no identifier.
    std::ofstream(folder + "/file") << "x";
    EXPECT_EQ("", LoadOrCreateVendorIdentifier(folder + "/file/below"));
}

struct ResolutionRow
{
    int setting;
    int generation;
    int width;
    int height;
};

TEST(TargetResolution, FollowsTheSettingTable)
{
    const ResolutionRow rows[] = {
        {3, 8, 192, 288},  {3, 0, 240, 360},  {4, 8, 256, 384},  {4, 0, 320, 480},
        {5, 8, 320, 480},  {6, 0, 640, 960},  {7, 0, 768, 1024}, {0, 8, 320, 480},
        {99, 0, 320, 480},
    };
    for (const ResolutionRow& row : rows)
    {
        int width = -1;
        int height = -1;
        TargetResolutionForSetting(row.setting, row.generation, 320.0f, 480.0f, &width, &height);
        EXPECT_EQ(row.width, width) << row.setting << " " << row.generation;
        EXPECT_EQ(row.height, height) << row.setting << " " << row.generation;
    }
    int width = -1;
    int height = -1;
    TargetResolutionForSetting(3, 0, 333.0f, 101.0f, &width, &height);
    EXPECT_EQ(249, width);
    EXPECT_EQ(75, height);
}

TEST(PlatformServices, ComputesTheStandardMD5)
{
    uint8_t digest[16];
    EXPECT_TRUE(ComputeMD5("abc", 3, digest));
    const uint8_t expected[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                  0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    EXPECT_EQ(0, memcmp(expected, digest, 16));
}

TEST(PlatformServices, OpenURLIsRecordedAndAnInvalidOneOpensNothing)
{
    ClearOpenedURLs();
    OpenURL("https://example.org/page?q=1");
    OpenURL("not a url");
    OpenURL(nullptr);
    ASSERT_EQ(3u, GetOpenedURLs().size());
    EXPECT_EQ("https://example.org/page?q=1", GetOpenedURLs()[0]);
    EXPECT_EQ("", GetOpenedURLs()[1]);
    EXPECT_EQ("", GetOpenedURLs()[2]);
    ClearOpenedURLs();
}

TEST(PlatformServices, ASemaphoreResetDropsPendingSignals)
{
    DispatchSemaphore semaphore = nullptr;
    ASSERT_TRUE(DispatchSemaphoreCreate(&semaphore));
    for (int i = 0; i < 3; ++i)
        DispatchSemaphoreSignal(&semaphore);
    ASSERT_TRUE(DispatchSemaphoreReset(&semaphore));
    ASSERT_NE(nullptr, semaphore);

    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        DispatchSemaphoreWait(&semaphore);
        woke = true;
    });
    // The waiter must still be blocked: only our signal below may wake it.
    for (int i = 0; i < 50 && !woke; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(woke.load());
    DispatchSemaphoreSignal(&semaphore);
    waiter.join();
    EXPECT_TRUE(woke.load());
    DispatchSemaphoreRelease(&semaphore);
    EXPECT_EQ(nullptr, semaphore);
}
} // namespace
