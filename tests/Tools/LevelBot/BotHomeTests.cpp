// The bot's copies of a home folder: the tree copied whole, the player's application folders
// also under the bot's own name (the player keeps its save under its executable's name), a
// fresh home when none is given; an existing target or a home that is no folder is refused.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "Tools/LevelBot/BotHome.h"

namespace BotHomeTestsFile
{
namespace
{
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path);
    out << text;
}

class BotHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* before = std::getenv("TMPDIR");
        m_HadTmpdir = before != nullptr;
        m_Tmpdir = before != nullptr ? before : "";
        const char* root = std::getenv("ORVEX_TEST_TMP");
        if (root != nullptr)
            fs::create_directories(root);
        ASSERT_EQ(0, setenv("TMPDIR", root != nullptr ? root : fs::temp_directory_path().c_str(), 1));
        std::string error;
        m_Work = MakeWorkFolder(error);
        ASSERT_FALSE(m_Work.empty()) << error;
    }
    void TearDown() override
    {
        RemoveFolder(m_Work);
        if (m_HadTmpdir)
            setenv("TMPDIR", m_Tmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    std::string m_Work;
    bool m_HadTmpdir = false;
    std::string m_Tmpdir;
};

TEST_F(BotHome, CopiesTheHomeAndThePlayersFoldersUnderTheBotsName)
{
    const fs::path home = fs::path(m_Work) / "home";
    WriteText(home / ".local/share/orvex/OrvexPlayer/saveData.xml", "<save/>");
    WriteText(home / ".local/share/orvex/OrvexPlayer/Library/Preferences/UserDefaults.txt", "answered");
    WriteText(home / ".cache/orvex/OrvexPlayer/OrvexShaderCache/a", "shader");
    WriteText(home / "other.txt", "kept");
    // A folder of the bot's own name left by some other run is not the player's save.
    WriteText(home / ".local/share/orvex/OrvexLevelBot/saveData.xml", "<stale/>");
    WriteText(home / ".local/share/orvex/OrvexLevelBot/stale.txt", "stale");
    const fs::path copy = fs::path(m_Work) / "copy";
    std::string error;
    ASSERT_TRUE(CopyHome(home.string(), copy.string(), "OrvexLevelBot", error)) << error;
    for (const char* app : {"OrvexPlayer", "OrvexLevelBot"})
    {
        EXPECT_EQ("<save/>", ReadText(copy / ".local/share/orvex" / app / "saveData.xml")) << app;
        EXPECT_EQ("answered", ReadText(copy / ".local/share/orvex" / app / "Library/Preferences/UserDefaults.txt"))
            << app;
        EXPECT_EQ("shader", ReadText(copy / ".cache/orvex" / app / "OrvexShaderCache/a")) << app;
    }
    EXPECT_EQ("kept", ReadText(copy / "other.txt"));
    EXPECT_FALSE(fs::exists(copy / ".local/share/orvex/OrvexLevelBot/stale.txt"));
    // The original is left as it was.
    EXPECT_EQ("<stale/>", ReadText(home / ".local/share/orvex/OrvexLevelBot/saveData.xml"));

    // A copy for the player alone is the tree as it is.
    const fs::path plain = fs::path(m_Work) / "plain";
    ASSERT_TRUE(CopyHome(home.string(), plain.string(), std::string(), error)) << error;
    EXPECT_TRUE(fs::exists(plain / ".local/share/orvex/OrvexPlayer/saveData.xml"));
    EXPECT_EQ("<stale/>", ReadText(plain / ".local/share/orvex/OrvexLevelBot/saveData.xml"));
}

TEST_F(BotHome, NoHomeIsAFreshOne)
{
    const fs::path copy = fs::path(m_Work) / "fresh";
    std::string error;
    ASSERT_TRUE(CopyHome(std::string(), copy.string(), "OrvexLevelBot", error)) << error;
    EXPECT_TRUE(fs::is_directory(copy));
    EXPECT_TRUE(fs::is_empty(copy));
}

TEST_F(BotHome, RefusesAnExistingTargetAndAHomeThatIsNoFolder)
{
    const fs::path target = fs::path(m_Work) / "taken";
    WriteText(target / "mine.txt", "mine");
    std::string error;
    EXPECT_FALSE(CopyHome(std::string(), target.string(), "OrvexLevelBot", error));
    EXPECT_NE(std::string::npos, error.find("is there already")) << error;
    EXPECT_EQ("mine", ReadText(target / "mine.txt"));

    const fs::path file = fs::path(m_Work) / "file.txt";
    WriteText(file, "x");
    error.clear();
    EXPECT_FALSE(CopyHome(file.string(), (fs::path(m_Work) / "copy").string(), "OrvexLevelBot", error));
    EXPECT_NE(std::string::npos, error.find("is not a folder")) << error;
    EXPECT_FALSE(fs::exists(fs::path(m_Work) / "copy"));
}

TEST_F(BotHome, WorkFoldersAreNewEachTime)
{
    std::string error;
    const std::string other = MakeWorkFolder(error);
    ASSERT_FALSE(other.empty()) << error;
    EXPECT_NE(m_Work, other);
    EXPECT_TRUE(fs::is_directory(other));
    RemoveFolder(other);
    EXPECT_FALSE(fs::exists(other));
}
} // namespace
} // namespace BotHomeTestsFile
