#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Text/Font.h"
#include "ScriptAPI/Modules/Font.h"
#include "ScriptAPI/Modules/TextGenerator.h"
#include "tests/Runtime/Text/TextTestFont.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using TextRenderingPrivate::Font;

namespace
{
const char kOverrideWarning[] = "Font size and style overrides are only supported for dynamic fonts.";

class TextGeneratorApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.Begin();
        font = NewTestFont(16);
        fontApi = NewScriptObject<api::Font>();
        BindManagedWrapper(fontApi.Get(), *font);
        generator = NewScriptObject<api::TextGenerator>();
        settings.font = fontApi;
        settings.color = api::Color(1.0f, 1.0f, 1.0f, 1.0f);
        settings.lineSpacing = 1.0f;
        settings.scaleFactor = 1.0f;
        settings.generationExtents = api::Vector2(200.0f, 100.0f);
    }
    void TearDown() override
    {
        generator = Ref<api::TextGenerator>();
        settings.font = Ref<api::Font>();
        fontApi = Ref<api::Font>();
        DestroyTestFont(font);
        environment.End();
    }
    int Warnings(const LogCapture& log) const
    {
        return int(std::count(log.messages.begin(), log.messages.end(), std::string(kOverrideWarning)));
    }

    TextTestEnvironment environment;
    Font* font = nullptr;
    Ref<api::Font> fontApi;
    Ref<api::TextGenerator> generator;
    api::TextGenerationSettings settings;
};

TEST_F(TextGeneratorApiTest, NothingIsCountedBeforeTheFirstPopulate)
{
    EXPECT_EQ(0, generator->get_vertexCount());
    EXPECT_EQ(0, generator->get_characterCount());
    EXPECT_EQ(0, generator->get_lineCount());
    EXPECT_EQ(0, generator->get_characterCountVisible());
}

TEST_F(TextGeneratorApiTest, ANewGeneratorIsSizedForFiftyCharacters)
{
    // Room for (50 + 1) characters of four vertices each, and 20 lines, before any growth.
    EXPECT_EQ(204, generator->get_verts().Capacity());
    EXPECT_EQ(51, generator->get_characters().Capacity());
    EXPECT_EQ(20, generator->get_lines().Capacity());
    Ref<api::TextGenerator> sized = NewScriptObject<api::TextGenerator>(9);
    EXPECT_EQ(40, sized->get_verts().Capacity());
    EXPECT_EQ(10, sized->get_characters().Capacity());
}

TEST_F(TextGeneratorApiTest, PopulateFillsTheListsAndArrays)
{
    ASSERT_TRUE(generator->Populate(ScriptString("abc"), settings));
    const int32_t vertices = generator->get_vertexCount();
    EXPECT_GT(vertices, 0);
    EXPECT_EQ(vertices, generator->get_verts().Count());
    EXPECT_EQ(vertices, generator->GetVerticesArray().Length());
    EXPECT_EQ(generator->get_characterCount(), generator->get_characters().Count());
    EXPECT_EQ(1, generator->get_lineCount());
    EXPECT_EQ(1, generator->GetLinesArray().Length());
    EXPECT_EQ(std::min(3, std::max(0, (vertices - 4) / 4)), generator->get_characterCountVisible());
    EXPECT_GT(generator->GetPreferredWidth(ScriptString("abc"), settings), 0.0f);
}

TEST_F(TextGeneratorApiTest, ANullResultsListRaisesAnArgumentError)
{
    generator->Populate(ScriptString("abc"), settings);
    try
    {
        generator->GetVertices(ScriptList<api::UIVertex>());
        FAIL() << "no exception";
    }
    catch (const ArgumentException& exception)
    {
        EXPECT_EQ("The results list cannot be null", std::string(exception.get_Message().View()));
    }
}

TEST_F(TextGeneratorApiTest, AfterDisposeTheGeneratorIsGone)
{
    generator->Dispose();
    try
    {
        generator->get_vertexCount();
        FAIL() << "no exception";
    }
    catch (const NullReferenceException& exception)
    {
        EXPECT_EQ("GetRef", std::string(exception.get_Message().View()));
    }
}

TEST_F(TextGeneratorApiTest, EqualStringAndSettingsGenerateOnceEvenWithAnotherOutOfBoundsFlag)
{
    font->SetConvertCase(0);
    settings.fontSize = 20;
    LogCapture log;
    generator->Populate(ScriptString("abc"), settings);
    EXPECT_EQ(1, Warnings(log));
    settings.generateOutOfBounds = true;
    generator->Populate(ScriptString("abc"), settings);
    EXPECT_EQ(1, Warnings(log));
    generator->Invalidate();
    generator->Populate(ScriptString("abc"), settings);
    EXPECT_EQ(2, Warnings(log));
}

TEST(TextGenerationSettingsApi, ColoursWithinOneStepCompareEqual)
{
    api::TextGenerationSettings a;
    api::TextGenerationSettings b;
    a.color = api::Color(0.5f, 0.5f, 0.5f, 1.0f);
    b.color = api::Color(0.5f + 0.001f, 0.5f, 0.5f, 1.0f);
    EXPECT_TRUE(a.Equals(b));
    b.color = api::Color(0.6f, 0.5f, 0.5f, 1.0f);
    EXPECT_FALSE(a.Equals(b));
}
} // namespace
