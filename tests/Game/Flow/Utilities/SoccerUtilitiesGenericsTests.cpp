#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "Game/Flow/Customization/CustomizablePart.h"
#include "Game/Flow/Utilities/SoccerUtilitiesGenerics.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "../GameFlowTestSupport.h"

using Game::SoccerUtilities;

namespace flowtest
{
namespace
{
class SoccerUtilitiesGenericsTest : public GameFlowTest
{
protected:
    void TearDown() override
    {
        for (const Ref<OrvexEngine::GameObject>& made : m_Made)
            if (made)
                OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(made.Get()));
        m_Made.clear();
        GameFlowTest::TearDown();
    }
    Ref<OrvexEngine::GameObject> Make(const char* name)
    {
        m_Made.push_back(NewScriptObject<OrvexEngine::GameObject>(ScriptString(name)));
        return m_Made.back();
    }
    std::vector<Ref<OrvexEngine::GameObject>> m_Made;
};
} // namespace

TEST_F(SoccerUtilitiesGenericsTest, RandomValuesComeFromTheArrayAndReachEveryElement)
{
    ScriptArray<int32_t> values = ScriptArray<int32_t>::New(3);
    values.Set(0, 7);
    values.Set(1, 8);
    values.Set(2, 9);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
    {
        seen.insert(SoccerUtilities::GetRandomValueFromArray(values));
        seen.insert(SoccerUtilities::GetRandomValue(values));
    }
    EXPECT_EQ((std::set<int32_t>{7, 8, 9}), seen);
}

TEST_F(SoccerUtilitiesGenericsTest, AnEmptyArrayGivesTheDefaultAndAMissingOneRaises)
{
    EXPECT_EQ(0, SoccerUtilities::GetRandomValueFromArray(ScriptArray<int32_t>::New(0)));
    EXPECT_FALSE(SoccerUtilities::GetRandomValue(ScriptArray<Ref<OrvexEngine::GameObject>>::New(0)));
    EXPECT_THROW(SoccerUtilities::GetRandomValueFromArray(ScriptArray<int32_t>()), NullReferenceException);
}

TEST_F(SoccerUtilitiesGenericsTest, RandomKeysAreTheDictionarysKeys)
{
    const std::map<std::string, int32_t> dictionary{{"a", 1}, {"b", 2}, {"c", 3}};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(SoccerUtilities::GetRandomKeyFromDictionary(dictionary));
    EXPECT_EQ((std::set<std::string>{"a", "b", "c"}), seen);
    EXPECT_THROW(SoccerUtilities::GetRandomKeyFromDictionary(std::map<int32_t, int32_t>()),
                 ArgumentOutOfRangeException);
}

TEST_F(SoccerUtilitiesGenericsTest, PairsMakeADictionaryAndARepeatedKeyRaises)
{
    const std::map<int32_t, std::string> made =
        SoccerUtilities::DictionaryFromKeyValuePairs(std::vector<std::pair<int32_t, std::string>>{{2, "two"}, {1, "one"}});
    EXPECT_EQ((std::map<int32_t, std::string>{{1, "one"}, {2, "two"}}), made);
    EXPECT_TRUE(SoccerUtilities::DictionaryFromKeyValuePairs(std::vector<std::pair<int32_t, int32_t>>()).empty());
    EXPECT_THROW(SoccerUtilities::DictionaryFromKeyValuePairs(
                     std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {1, 3}}),
                 ArgumentException);
}

TEST_F(SoccerUtilitiesGenericsTest, ACopiedComponentHasTheOriginalsExactClassAndDefaultValues)
{
    Ref<OrvexEngine::GameObject> source = Make("Source");
    Ref<OrvexEngine::GameObject> destination = Make("Destination");
    Ref<Game::CustomizablePart> original(source->AddComponent<Game::AnimatedCustomizablePart>());
    original->type = Game::CustomizableType::HAIR;

    Ref<Game::CustomizablePart> copy = SoccerUtilities::CopyComponent(original, destination);
    ASSERT_TRUE(copy);
    EXPECT_NE(original.Get(), copy.Get());
    EXPECT_EQ(destination.Get(), copy->get_gameObject().Get());
    EXPECT_NE(nullptr, dynamic_cast<Game::AnimatedCustomizablePart*>(copy.Get()));
    EXPECT_EQ(Game::CustomizableType::SKIN_HEAD_TOP, copy->type);
    EXPECT_THROW(SoccerUtilities::CopyComponent(Ref<Game::CustomizablePart>(), destination), NullReferenceException);
    EXPECT_THROW(SoccerUtilities::CopyComponent(original, Ref<OrvexEngine::GameObject>()), NullReferenceException);
}
} // namespace flowtest
