#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
class ConfigurationDictionaryTest : public NativeServicesTest
{
};

TEST_F(ConfigurationDictionaryTest, InitStartsEmptyAndALaterInsertReplaces)
{
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("a", "1");
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("b", "1");
    FrameworkWrapper_insertInDictionary("b", "2");
    FrameworkWrapper_insertInDictionary(nullptr, "x");
    FrameworkWrapper_insertInDictionary("c", nullptr);
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*data, (BackendData{{"b", "2"}}));
    // Taken by a module creation: later inserts find no dictionary.
    FrameworkWrapper_insertInDictionary("d", "1");
    EXPECT_EQ(TakeConfigurationDictionary(), nullptr);
}

TEST_F(ConfigurationDictionaryTest, TypedReadersParseWhatIsPresentAndDefaultWhatIsAbsent)
{
    const BackendData data{{"digits", "42abc"}, {"letters", "abc"}, {"big", "99999999999"},
                           {"negative", " -17"}, {"float", "2.5e1x"}, {"yes", "yes"}, {"two", "2"},
                           {"no", "no"}, {"zero", "0"}, {"seven", "007"}, {"empty", ""}};
    using namespace FrameworkWrapper;
    EXPECT_EQ(GetIntegerProperty("digits", &data, 5), 42);
    EXPECT_EQ(GetIntegerProperty("letters", &data, 5), 0);
    EXPECT_EQ(GetIntegerProperty("absent", &data, 5), 5);
    EXPECT_EQ(GetIntegerProperty("big", &data, 5), 2147483647);
    EXPECT_EQ(GetLongProperty("big", &data, 5), 99999999999LL);
    EXPECT_EQ(GetIntegerProperty("negative", &data, 5), -17);
    EXPECT_FLOAT_EQ(GetFloatProperty("float", &data, 1.0f), 25.0f);
    EXPECT_FLOAT_EQ(GetFloatProperty("letters", &data, 1.0f), 0.0f);
    for (const char* key : {"yes", "two", "seven"})
        EXPECT_TRUE(GetBooleanProperty(key, &data, false)) << key;
    for (const char* key : {"no", "zero", "empty"})
        EXPECT_FALSE(GetBooleanProperty(key, &data, true)) << key;
    EXPECT_TRUE(GetBooleanProperty("absent", &data, true));
    EXPECT_EQ(GetStringProperty("absent", nullptr, std::string("d")), "d");
}

TEST_F(ConfigurationDictionaryTest, ReturnedStringsAreFreshHeapCopiesOfTheUtf8Text)
{
    const std::string text = "gr\xC3\xBC\xC3\x9F";
    char* block = FrameworkWrapperInterop::GenerateReturnString(text);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, text.c_str());
    std::free(block);
    EXPECT_EQ(FrameworkWrapperInterop::GenerateReturnString(nullptr), nullptr);
    EXPECT_EQ(FrameworkWrapperInterop::GenerateStringFromCString(nullptr), "");
}
} // namespace
} // namespace servicestest
