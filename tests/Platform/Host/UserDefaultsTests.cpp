#include <gtest/gtest.h>
#include "Platform/Host/UserDefaults.h"
#include "tests/TestSupport/KillDuringWrite.h"
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
// A fresh folder under $ORVEX_TEST_TMP (or /tmp) for each test.
std::string MakeTempFolder()
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string base = root != nullptr && root[0] != '\0' ? root : "/tmp";
    ::mkdir(base.c_str(), 0755);
    std::string pattern = base + "/userdefaults-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed under " << base;
    return pattern;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str()))
    {
        while (dirent* entry = ::readdir(dir))
        {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

class UserDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = MakeTempFolder();
        path = folder + "/Preferences/UserDefaults.txt";
    }
    std::string folder;
    std::string path;
};

TEST_F(UserDefaultsTest, ValuesSurviveAReloadWithTheirTypes)
{
    const std::string awkward =
        std::string("tab\there\nnew line\r\\back\\slash \xC3\xA9", 33) + std::string(1, '\0') + "nul";
    {
        UserDefaults store(path);
        std::string error;
        ASSERT_TRUE(store.Load(&error)) << error; // no file yet: empty
        EXPECT_EQ(0u, store.GetCount());
        store.SetString("name", "Player One");
        store.SetString("", "empty key");
        store.SetString("empty", "");
        store.SetString(awkward, awkward);
        store.SetInteger("coins", 1250);
        store.SetInteger("min", INT32_MIN);
        store.SetInteger("max", INT32_MAX);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("negativeZero", -0.0f);
        store.SetFloat("tiny", FLT_TRUE_MIN);
        store.SetFloat("huge", FLT_MAX);
        store.SetFloat("infinite", -INFINITY);
        store.SetFloat("nan", NAN);
        ASSERT_TRUE(store.Synchronize(&error)) << error;
    }

    UserDefaults reloaded(path);
    std::string error;
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    EXPECT_EQ(13u, reloaded.GetCount());

    struct StringCase
    {
        std::string key;
        std::string value;
    };
    for (const StringCase& c : std::vector<StringCase>{
             {"name", "Player One"}, {"", "empty key"}, {"empty", ""}, {awkward, awkward}})
    {
        std::string value;
        EXPECT_TRUE(reloaded.GetString(c.key, &value)) << c.key;
        EXPECT_EQ(c.value, value);
        EXPECT_EQ(UserDefaults::kValueString, reloaded.GetType(c.key));
    }
    struct IntegerCase
    {
        const char* key;
        int32_t value;
    };
    for (const IntegerCase& c :
         {IntegerCase{"coins", 1250}, IntegerCase{"min", INT32_MIN}, IntegerCase{"max", INT32_MAX}})
    {
        int32_t value = 0;
        EXPECT_TRUE(reloaded.GetInteger(c.key, &value)) << c.key;
        EXPECT_EQ(c.value, value);
    }
    struct FloatCase
    {
        const char* key;
        float value;
    };
    for (const FloatCase& c :
         {FloatCase{"volume", 0.1f}, FloatCase{"negativeZero", -0.0f}, FloatCase{"tiny", FLT_TRUE_MIN},
          FloatCase{"huge", FLT_MAX}, FloatCase{"infinite", -INFINITY}})
    {
        float value = 1.0f;
        EXPECT_TRUE(reloaded.GetFloat(c.key, &value)) << c.key;
        EXPECT_EQ(c.value, value) << c.key;
        EXPECT_EQ(std::signbit(c.value), std::signbit(value)) << c.key;
    }
    float nan = 0.0f;
    EXPECT_TRUE(reloaded.GetFloat("nan", &nan));
    EXPECT_TRUE(std::isnan(nan));

    // Only the file is left in the folder: no temporary file stays behind.
    EXPECT_EQ(std::set<std::string>{"UserDefaults.txt"}, FolderEntries(folder + "/Preferences"));
}

TEST_F(UserDefaultsTest, AKilledSynchronizeLeavesTheOldOrTheNewValues)
{
    // Enough values that the file takes several writes.
    auto fill = [](UserDefaults& store, const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i)
            store.SetString("key" + std::to_string(i), prefix + std::string(200, static_cast<char>('a' + i % 26)));
    };
    UserDefaults oldStore(path);
    fill(oldStore, "old", 100);
    ASSERT_TRUE(oldStore.Synchronize(nullptr));
    const std::string oldFile = ReadFile(path);
    UserDefaults newStore(path);
    fill(newStore, "new", 150);
    ASSERT_TRUE(newStore.Synchronize(nullptr));
    const std::string newFile = ReadFile(path);

    const KillDuringWriteReport report = KillAtEverySystemCall(
        [&] { newStore.Synchronize(nullptr); },
        [&](std::string& what) {
            UserDefaults reader(path);
            if (!reader.Load(&what))
                return DiskContent::kOther;
            std::string value;
            const bool isNew = reader.GetCount() == 150;
            if ((reader.GetCount() != 100 && !isNew) || !reader.GetString("key99", &value) ||
                value.compare(0, 3, isNew ? "new" : "old") != 0)
            {
                what = "the store holds " + std::to_string(reader.GetCount()) + " values, a mix";
                return DiskContent::kOther;
            }
            return CompareFileContent(path, oldFile, newFile, what);
        },
        [&] {
            WriteFile(path, oldFile);
            // The store writes only what changed since its last write.
            newStore.SetString("key0", "new" + std::string(200, 'a'));
        });
    ExpectOnlyOldOrNewContent(report);
}

TEST_F(UserDefaultsTest, ReadsAnswerOnlyForTheStoredType)
{
    UserDefaults store(path);
    store.SetInteger("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");

    struct Case
    {
        const char* key;
        UserDefaults::ValueType type;
    };
    for (const Case& c : {Case{"i", UserDefaults::kValueInteger}, Case{"f", UserDefaults::kValueFloat},
                          Case{"s", UserDefaults::kValueString}, Case{"missing", UserDefaults::kValueNone}})
    {
        std::string text = "untouched";
        int32_t integer = -1;
        float number = -1.0f;
        EXPECT_EQ(c.type == UserDefaults::kValueString, store.GetString(c.key, &text)) << c.key;
        EXPECT_EQ(c.type == UserDefaults::kValueInteger, store.GetInteger(c.key, &integer)) << c.key;
        EXPECT_EQ(c.type == UserDefaults::kValueFloat, store.GetFloat(c.key, &number)) << c.key;
        EXPECT_EQ(c.type, store.GetType(c.key));
        EXPECT_EQ(c.type != UserDefaults::kValueNone, store.HasKey(c.key));
        // A read that does not answer leaves the output alone.
        EXPECT_EQ(c.type == UserDefaults::kValueString ? "7" : "untouched", text);
        EXPECT_EQ(c.type == UserDefaults::kValueInteger ? 3 : -1, integer);
        EXPECT_EQ(c.type == UserDefaults::kValueFloat ? 2.5f : -1.0f, number);
    }
}

TEST_F(UserDefaultsTest, WritingAKeyReplacesAnyTypeAndRemovingMissingKeysChangesNothing)
{
    UserDefaults store(path);
    store.SetInteger("k", 1);
    store.SetString("k", "text");
    EXPECT_EQ(UserDefaults::kValueString, store.GetType("k"));
    store.SetFloat("k", 1.0f);
    EXPECT_EQ(UserDefaults::kValueFloat, store.GetType("k"));
    EXPECT_EQ(1u, store.GetCount());

    store.RemoveKey("absent");
    EXPECT_EQ(1u, store.GetCount());
    store.RemoveKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    store.RemoveKey("k");
    EXPECT_EQ(0u, store.GetCount());

    std::string error;
    ASSERT_TRUE(store.Synchronize(&error)) << error;
    UserDefaults reloaded(path);
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    EXPECT_EQ(0u, reloaded.GetCount());
}

TEST_F(UserDefaultsTest, LoadReplacesHeldValuesWithTheFiles)
{
    std::string error;
    {
        UserDefaults writer(path);
        writer.SetInteger("onDisk", 1);
        ASSERT_TRUE(writer.Synchronize(&error)) << error;
    }
    UserDefaults store(path);
    store.SetInteger("onlyInMemory", 2);
    ASSERT_TRUE(store.Load(&error)) << error;
    EXPECT_TRUE(store.HasKey("onDisk"));
    EXPECT_FALSE(store.HasKey("onlyInMemory"));
}

struct CorruptCase
{
    const char* what;
    std::string content;
    const char* reason;
};

TEST_F(UserDefaultsTest, ACorruptFileIsReportedAndKeptAsideAndTheStoreStartsEmpty)
{
    const std::string header = "OrvexUserDefaults 1\n";
    const std::vector<CorruptCase> cases = {
        {"empty file", "", "the file is empty"},
        {"not ours", "<?xml version=\"1.0\"?>\n", "line 1: not a user-defaults file"},
        {"other version", "OrvexUserDefaults 2\nend 0\n", "line 1: unsupported format version"},
        {"cut short", header + "i\tcoins\t12\n", "the file ends before its closing line"},
        {"cut mid-line", header + "i\tcoins\t1", "line 2 is not terminated"},
        {"wrong count", header + "i\tcoins\t12\nend 2\n", "line 3: the file announces 2 entries but holds 1"},
        {"bad count", header + "end x\n", "line 2: bad entry count"},
        {"unknown type", header + "b\tflag\t1\nend 1\n", "line 2: unknown value type"},
        {"two fields", header + "i\tcoins\nend 1\n", "line 2: an entry needs exactly three fields"},
        {"four fields", header + "s\tk\tv\textra\nend 1\n", "line 2: an entry needs exactly three fields"},
        {"bad integer", header + "i\tcoins\t12a\nend 1\n", "line 2: bad integer"},
        {"integer overflow", header + "i\tcoins\t2147483648\nend 1\n", "line 2: bad integer"},
        {"empty integer", header + "i\tcoins\t\nend 1\n", "line 2: bad integer"},
        {"bad float", header + "f\tvolume\t0.5.5\nend 1\n", "line 2: bad float"},
        {"bad escape in key", header + "s\tk\\q\tv\nend 1\n", "line 2: bad escape in key"},
        {"dangling escape", header + "s\tk\tv\\\nend 1\n", "line 2: bad escape in value"},
        {"duplicate key", header + "i\tk\t1\ni\tk\t2\nend 2\n", "line 3: duplicate key"},
        {"text after end", header + "end 0\ni\tk\t1\n", "line 3: text after the closing line"},
    };
    for (const CorruptCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        ::mkdir((folder + "/Preferences").c_str(), 0755);
        WriteFile(path, c.content);

        UserDefaults store(path);
        store.SetInteger("before", 1);
        std::string error;
        EXPECT_FALSE(store.Load(&error));
        EXPECT_NE(std::string::npos, error.find("'" + path + "' is corrupt (" + c.reason + ")")) << error;
        EXPECT_NE(std::string::npos, error.find("kept as '" + path + ".damaged'")) << error;
        EXPECT_EQ(0u, store.GetCount());

        // Nothing is lost: the bytes are kept beside, and a new file is written in place.
        EXPECT_FALSE(Exists(path));
        EXPECT_EQ(c.content, ReadFile(path + ".damaged"));
        store.SetString("after", "yes");
        ASSERT_TRUE(store.Synchronize(&error)) << error;
        EXPECT_EQ(c.content, ReadFile(path + ".damaged"));
        UserDefaults reloaded(path);
        ASSERT_TRUE(reloaded.Load(&error)) << error;
        EXPECT_TRUE(reloaded.HasKey("after"));
    }
}

TEST_F(UserDefaultsTest, AnEarlierCorruptCopyIsNotOverwritten)
{
    ::mkdir((folder + "/Preferences").c_str(), 0755);
    WriteFile(path + ".damaged", "older");
    WriteFile(path + ".damaged.1", "old");
    WriteFile(path, "newer garbage");
    UserDefaults store(path);
    std::string error;
    EXPECT_FALSE(store.Load(&error));
    EXPECT_NE(std::string::npos, error.find("kept as '" + path + ".damaged.2'")) << error;
    EXPECT_EQ("older", ReadFile(path + ".damaged"));
    EXPECT_EQ("old", ReadFile(path + ".damaged.1"));
    EXPECT_EQ("newer garbage", ReadFile(path + ".damaged.2"));
}

TEST_F(UserDefaultsTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder where the file should be: it exists but cannot be read as a file.
    ::mkdir((folder + "/Preferences").c_str(), 0755);
    ::mkdir(path.c_str(), 0755);
    UserDefaults store(path);
    std::string error;
    EXPECT_FALSE(store.Load(&error));
    EXPECT_NE(std::string::npos, error.find("Could not read the user defaults file '" + path + "'")) << error;

    store.SetInteger("k", 1);
    EXPECT_EQ(true, store.HasKey("k")); // the store still works in memory
    EXPECT_FALSE(store.Synchronize(&error));
    EXPECT_NE(std::string::npos, error.find("is not overwritten")) << error;
    struct stat info;
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(UserDefaultsTest, SynchronizeReportsAFolderItCannotCreateAndKeepsTheValues)
{
    WriteFile(folder + "/Preferences", "a file where the folder should be");
    UserDefaults store(path);
    store.SetString("k", "v");
    std::string error;
    EXPECT_FALSE(store.Synchronize(&error));
    EXPECT_NE(std::string::npos, error.find("Could not create folder '" + folder + "/Preferences'")) << error;
    std::string value;
    EXPECT_TRUE(store.GetString("k", &value));

    // Once the way is clear the same values are written.
    ::unlink((folder + "/Preferences").c_str());
    ASSERT_TRUE(store.Synchronize(&error)) << error;
    UserDefaults reloaded(path);
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    EXPECT_TRUE(reloaded.GetString("k", &value));
    EXPECT_EQ("v", value);
}

TEST_F(UserDefaultsTest, AStoreWithoutAFileKeepsValuesInMemoryAndSaysSo)
{
    UserDefaults store;
    store.SetInteger("k", 4);
    int32_t value = 0;
    EXPECT_TRUE(store.GetInteger("k", &value));
    EXPECT_EQ(4, value);
    std::string error;
    EXPECT_FALSE(store.Synchronize(&error));
    EXPECT_EQ("The user defaults have no file to write", error);
    EXPECT_FALSE(store.Load(&error));
    EXPECT_EQ("The user defaults have no file to load", error);

    // Given a file later, it writes what it holds.
    store.SetFilePath(path);
    EXPECT_EQ(path, store.GetFilePath());
    ASSERT_TRUE(store.Synchronize(&error)) << error;
    UserDefaults reloaded(path);
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    EXPECT_TRUE(reloaded.GetInteger("k", &value));
}

TEST_F(UserDefaultsTest, TheFileIsPlainTextWithOneEntryPerLine)
{
    UserDefaults store(path);
    store.SetString("b", "x\ty");
    store.SetInteger("a", -5);
    store.SetFloat("c", 0.5f);
    std::string error;
    ASSERT_TRUE(store.Synchronize(&error)) << error;
    EXPECT_EQ("OrvexUserDefaults 1\ni\ta\t-5\ns\tb\tx\\ty\nf\tc\t0.5\nend 3\n", ReadFile(path));
}

TEST_F(UserDefaultsTest, ManyThreadsMayWriteAndReadAtOnce)
{
    UserDefaults store(path);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&store, t]
            {
                for (int i = 0; i < 200; ++i)
                {
                    const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                    store.SetInteger(key, i);
                    int32_t value = -1;
                    EXPECT_TRUE(store.GetInteger(key, &value));
                    EXPECT_EQ(i, value);
                    if (i % 50 == 0)
                    {
                        std::string error;
                        EXPECT_TRUE(store.Synchronize(&error)) << error;
                    }
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::string error;
    ASSERT_TRUE(store.Synchronize(&error)) << error;
    UserDefaults reloaded(path);
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    EXPECT_EQ(800u, reloaded.GetCount());
}
} // namespace
