#include <gtest/gtest.h>
#include <memory>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Host/HostLocale.h"
#include "tests/ScriptAPI/ResourceTestFiles.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/LanguageTable.h"
#include "Services/Managed/Core/Locale.h"

namespace servicestest
{
namespace
{
using kvutil::Language;
using kvutil::Locale;

class LanguageTest : public ManagedServicesTest
{
protected:
    void TearDown() override
    {
        files.reset();
        ManagedServicesTest::TearDown();
    }
    // Tables under "Data/Languages/Strings/<name>", each with one key naming its file.
    void InstallTables(const std::vector<std::string>& names)
    {
        files.reset();
        files = std::make_unique<resourceapitest::InstalledResources>();
        std::vector<resourceapitest::TextAssetSource> sources;
        for (const std::string& name : names)
            sources.push_back({name, "\"T_FILE\" = \"" + name + "\";\n"});
        const std::string path = files->WriteFile("languages" + std::to_string(++installs) + ".assets", resourceapitest::WriteTextAssetFile(sources));
        for (size_t i = 0; i < names.size(); ++i)
            files->Add("data/languages/strings/" + names[i], files->IDOf(path, static_cast<int64_t>(i + 1)));
    }
    std::unique_ptr<resourceapitest::InstalledResources> files;
    int installs = 0;
};

TEST_F(LanguageTest, TheTableFallsBackFromLocaleToLanguageToEnglish)
{
    InstallTables({"de", "en", "pt"});
    struct Case
    {
        const char* language;
        const char* country;
        const char* file;
    };
    for (const Case& test : {Case{"de", "AT", "de"}, Case{"pt", "BR", "pt"}, Case{"ja", "JP", "en"}})
    {
        Language::Load("Data/Languages/Strings", std::make_shared<Locale>(test.language, test.country));
        EXPECT_EQ(Language::Get("T_FILE"), test.file) << test.language;
    }
}

TEST_F(LanguageTest, NoTableAtAllIsLoggedAndALaterLoadMayTryAgain)
{
    InstallTables({"fr"});
    const std::shared_ptr<Locale> locale = std::make_shared<Locale>("pt", "BR");
    Language::Load("Data/Languages/Strings", locale);
    EXPECT_EQ(Language::Get("T_FILE"), "T_FILE");
    const std::vector<std::string> log = TakeEngineLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "no languages found"), log.end());
    InstallTables({"en"});
    Language::Load("Data/Languages/Strings", locale);
    EXPECT_EQ(Language::Get("T_FILE"), "en");
}

TEST_F(LanguageTest, TheDeviceLocaleIsReadOnceAndItsTableLoadedOnce)
{
    InstallTables({"de"});
    SetHostLocale({"de"}, "AT");
    Language::Load("Data/Languages/Strings", nullptr);
    EXPECT_EQ(Language::Get("T_FILE"), "de");
    EXPECT_EQ(Locale::Default()->LanguageCode, "de");
    EXPECT_EQ(Locale::Default()->CountryCode, "AT");
    Language::LoadFromText("\"T_FILE\" = \"replaced\";");
    // The same locale object: nothing is read again.
    Language::Load("Data/Languages/Strings", nullptr);
    EXPECT_EQ(Language::Get("T_FILE"), "replaced");
}

TEST_F(LanguageTest, EntriesEscapesAndOddLines)
{
    Language::LoadFromText("// \"comment\" without equals\n"
                           "\"A\" = \"a\\nb\";\r\n"
                           "\"B\" = \"x\\\\y\";\n"
                           "\"C\" = \"\\u00e9\\t\\q!\";\n"
                           "\"D\" = \"say \"hi\" now\"; // \"tail\"\n"
                           "\"E\" = \"ends\\\";\n"
                           "\"A\" = \"second\";\n"
                           "\"F\" = \"bad \\u12\";\n"
                           "broken = line\n"
                           "\"G\"=\"last\"");
    EXPECT_EQ(Language::Get("A"), "a\nb");
    EXPECT_EQ(Language::Get("B"), "x\\y");
    EXPECT_EQ(Language::Get("C"), "\xC3\xA9\t!");
    EXPECT_EQ(Language::Get("D"), "say \"hi\" now\"; // \"tail");
    EXPECT_EQ(Language::Get("E"), "ends\\");
    EXPECT_EQ(Language::Get("F"), "F");
    EXPECT_EQ(Language::Get("G"), "last");
    EXPECT_EQ(Language::Get("missing"), "missing");
    // The repeated key and the two broken lines are reported; loading went on.
    const std::vector<std::string> log = TakeEngineLog();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("line 7: the key A is defined again"), std::string::npos) << log[0];
}

TEST_F(LanguageTest, ParametersAreFilledByName)
{
    Language::LoadFromText("\"T_SCORE\" = \"{points} of {max} ({points})\";");
    EXPECT_EQ(Language::GetStringWithParams({"T_SCORE", "points", "7", "max", "10"}), "7 of 10 (7)");
    EXPECT_EQ(Language::GetStringWithParams({"T_SCORE", "points"}), "{points} of {max} ({points})");
    kvinternal::OrderedMap<std::string, std::string> map;
    map.Set("max", "{points}");
    map.Set("points", "3");
    EXPECT_EQ(Language::GetStringWithParams("T_SCORE", map), "3 of 3 (3)");
}

TEST_F(LanguageTest, LocaleTextsSplitAtTheUnderscore)
{
    struct Case
    {
        std::optional<std::string> text;
        const char* language;
        const char* country;
    };
    for (const Case& test : {Case{"en_GB", "en", "GB"}, Case{"zh-Hans_CN", "zh", "CN"}, Case{"en", "en", "US"},
                             Case{std::nullopt, "en", "US"}, Case{"abcdef", "en", "US"}})
    {
        const std::shared_ptr<Locale> locale = Locale::FromText(test.text);
        EXPECT_EQ(locale->LanguageCode, test.language) << test.text.value_or("null");
        EXPECT_EQ(locale->CountryCode, test.country) << test.text.value_or("null");
    }
    EXPECT_EQ(Locale::FromText(std::string("en")), Locale::US());
}
} // namespace
} // namespace servicestest
