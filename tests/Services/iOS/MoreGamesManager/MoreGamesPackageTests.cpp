#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "Services/iOS/MoreGamesManager/MoreGamesPackage.h"
#include "tests/Services/iOS/MoreGamesManager/MoreGamesZip.h"
#include "tests/TestSupport/FileContents.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
using servicestest::MakeZip;
using servicestest::ZipEntry;

class MoreGamesPackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = TestTempFolder("more-games-package");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        target = root + "/fresh/mg";
        std::filesystem::create_directories(root + "/fresh");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    MoreGamesUnpackResult Unpack(const std::string& zip, std::string* error)
    {
        return UnpackMoreGamesPackage(reinterpret_cast<const uint8_t*>(zip.data()), zip.size(), target, error);
    }

    std::string root;
    std::string target;
};

TEST_F(MoreGamesPackageTest, APageWithFoldersUnpacksWhole)
{
    const std::string zip = MakeZip({{"index.html", "<p>games</p>"}, {"img/", ""}, {"img/a.png", "PNG"},
                                     {"css/site/main.css", "body{}"}},
                                    root);
    ASSERT_FALSE(zip.empty());
    std::string error;
    ASSERT_EQ(Unpack(zip, &error), MoreGamesUnpackResult::kUnpacked) << error;
    EXPECT_EQ(ReadFileContents(target + "/index.html"), "<p>games</p>");
    EXPECT_EQ(ReadFileContents(target + "/img/a.png"), "PNG");
    EXPECT_EQ(ReadFileContents(target + "/css/site/main.css"), "body{}");
}

// Each of these refuses the whole package: nothing is left, in the folder or beside it.
TEST_F(MoreGamesPackageTest, UnsafeOrIncompletePackagesAreRefusedWhole)
{
    struct Case
    {
        const char* what;
        std::vector<ZipEntry> entries;
    };
    const Case cases[] = {
        {"parent folder", {{"index.html", "x"}, {"../evil.txt", "evil"}}},
        {"parent inside", {{"index.html", "x"}, {"img/../../evil.txt", "evil"}}},
        {"absolute path", {{"index.html", "x"}, {"/tmp/evil.txt", "evil"}}},
        {"backslash", {{"index.html", "x"}, {"..\\evil.txt", "evil"}}},
        {"link", {{"index.html", "x"}, {"evil", "/etc", true}}},
        {"twice", {{"index.html", "x"}, {"index.html", "y"}}},
        {"no index", {{"other.html", "x"}}},
        {"index below top", {{"pages/index.html", "x"}}},
        {"file then folder", {{"index.html", "x"}, {"a", "1"}, {"a/b", "2"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string zip = MakeZip(c.entries, root + "/zips");
        ASSERT_FALSE(zip.empty());
        std::string error;
        EXPECT_EQ(Unpack(zip, &error), MoreGamesUnpackResult::kUnpackFailed);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(std::filesystem::exists(root + "/fresh/evil.txt"));
        EXPECT_FALSE(std::filesystem::exists(root + "/evil.txt"));
    }
}

TEST_F(MoreGamesPackageTest, BytesThatAreNoArchiveDoNotOpen)
{
    std::string error;
    EXPECT_EQ(Unpack("not a zip at all", &error), MoreGamesUnpackResult::kOpenFailed);
    EXPECT_EQ(UnpackMoreGamesPackage(nullptr, 0, target, &error), MoreGamesUnpackResult::kOpenFailed);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(MoreGamesPackageTest, ADamagedEntryFailsItsChecksum)
{
    std::string zip = MakeZip({{"index.html", std::string(4000, 'a')}}, root);
    ASSERT_FALSE(zip.empty());
    // The stored CRC sits 14 bytes into the local header.
    zip[14] = static_cast<char>(zip[14] ^ 0x5a);
    std::string error;
    EXPECT_NE(Unpack(zip, &error), MoreGamesUnpackResult::kUnpacked);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(MoreGamesPackageTest, TheChecksumTextIsThePackagesMd5InEitherCase)
{
    const std::string data = "abc";
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    EXPECT_EQ(MoreGamesPackageMd5(bytes, data.size()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(MoreGamesChecksumMatches("900150983cd24fb0d6963f7d28e17f72", bytes, data.size()));
    EXPECT_TRUE(MoreGamesChecksumMatches("900150983CD24FB0D6963F7D28E17F72", bytes, data.size()));
    EXPECT_FALSE(MoreGamesChecksumMatches("900150983cd24fb0d6963f7d28e17f7", bytes, data.size()));
    EXPECT_FALSE(MoreGamesChecksumMatches("", bytes, data.size()));
    EXPECT_FALSE(MoreGamesChecksumMatches("d41d8cd98f00b204e9800998ecf8427e", bytes, data.size()));
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_MORE_GAMES_SEEDS names the corpus folder.
TEST_F(MoreGamesPackageTest, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_MORE_GAMES_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    const std::vector<std::pair<const char*, std::vector<ZipEntry>>> seeds = {
        {"page", {{"index.html", "<html>games</html>"}, {"img/", ""}, {"img/a.png", "PNG"}}},
        {"evil", {{"index.html", "x"}, {"../evil.txt", "evil"}}},
        {"link", {{"index.html", "x"}, {"evil", "/etc", true}}},
        {"no-index", {{"other.html", "x"}}},
    };
    for (const auto& seed : seeds)
    {
        std::ofstream out(std::string(folder) + "/" + seed.first, std::ios::binary);
        out << MakeZip(seed.second, root + "/seeds");
    }
}
} // namespace
