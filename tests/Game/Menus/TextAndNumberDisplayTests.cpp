#include <string>
#include "LevelDisplaysTestSupport.h"
#include "Game/Input/ScreenInfo.h"
#include "Game/Menus/NumberDisplayer.h"
#include "Game/Menus/TextFitting.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
namespace
{
using OrvexEngine::Vector3;

class TextAndNumberTest : public LevelDisplaysTest
{
protected:
    // A quad from -halfWidth to halfWidth in x, 1 high.
    static void SpanMesh(const Ref<OrvexEngine::Mesh>& mesh, float halfWidth)
    {
        ScriptArray<Vector3> corners = ScriptArray<Vector3>::New(4);
        corners.Set(0, Vector3(-halfWidth, 0.0f, 0.0f));
        corners.Set(1, Vector3(halfWidth, 0.0f, 0.0f));
        corners.Set(2, Vector3(halfWidth, 1.0f, 0.0f));
        corners.Set(3, Vector3(-halfWidth, 1.0f, 0.0f));
        mesh->set_vertices(corners);
        ScriptArray<int32_t> triangles = ScriptArray<int32_t>::New(6);
        const int32_t indices[6] = {0, 1, 2, 0, 2, 3};
        for (int32_t i = 0; i < 6; ++i)
            triangles.Set(i, indices[i]);
        mesh->set_triangles(triangles);
    }
};

TEST_F(TextAndNumberTest, TheNumberShowsOneOrTwoDigitSpritesAndLeavesLargerValuesAlone)
{
    Ref<OrvexEngine::GameObject> holder = New("Number");
    Ref<OrvexEngine::SpriteRenderer> single = holder->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::SpriteRenderer> tens = Under(holder, "0")->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::SpriteRenderer> units = Under(holder, "1")->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::NumberDisplayer> number = Script<Game::NumberDisplayer>(holder);
    number->numberSprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(10);
    for (int32_t digit = 0; digit < 10; ++digit)
        number->numberSprites.Set(digit, NewSprite());
    number->xOffset = 0.3f;
    number->yOffset = 0.1f;
    number->scaleFactor = 0.8f;
    Frame();
    auto digitOf = [&](const Ref<OrvexEngine::SpriteRenderer>& renderer) {
        for (int32_t digit = 0; digit < 10; ++digit)
            if (renderer->get_sprite().Get() == number->numberSprites.Get(digit).Get())
                return std::to_string(digit);
        return std::string("-");
    };
    // What shows: the single sprite's digit, then each child's digit, "off" where switched off.
    auto shown = [&]() {
        std::string text;
        for (const Ref<OrvexEngine::SpriteRenderer>* renderer : {&single, &tens, &units})
            text += ((*renderer)->get_enabled() ? digitOf(*renderer) : "off") + " ";
        return text;
    };
    struct Row
    {
        int32_t value;
        const char* shown;
    };
    const Row rows[] = {
        {7, "7 off off "},  {42, "off 4 2 "}, {10, "off 1 0 "}, {99, "off 9 9 "},
        {100, "off 9 9 "},  {250, "off 9 9 "}, {0, "0 off off "}, {-1, "off off off "},
    };
    for (const Row& row : rows)
    {
        LogCapture log;
        number->set_number(row.value);
        EXPECT_EQ(shown(), row.shown) << row.value;
        EXPECT_EQ(log.Contains("NumberDisplayer shows 0 to 99, not " + std::to_string(row.value) + "."), row.value >= 100)
            << row.value;
    }
    number->set_number(42);
    const Vector3 left = tens->get_transform()->get_localPosition();
    const Vector3 right = units->get_transform()->get_localPosition();
    EXPECT_FLOAT_EQ(left.x, -0.3f);
    EXPECT_FLOAT_EQ(right.x, 0.3f);
    EXPECT_FLOAT_EQ(left.y, 0.1f);
    EXPECT_FLOAT_EQ(right.y, 0.1f);
    EXPECT_FLOAT_EQ(units->get_transform()->get_localScale().y, 0.8f);
    EXPECT_FLOAT_EQ(tens->get_transform()->get_localScale().z, 0.8f);
}

TEST_F(TextAndNumberTest, ATextShrinksInStepsUntilItFitsItsBox)
{
    struct Row
    {
        float halfWidth, boxX, margin, startScale;
        float expected, tolerance;
    };
    const Row rows[] = {
        // Half-width 2 (maxSize.x - margin): about half size, at the first step that fits.
        {2.0f, 1.3f, 0.3f, 1.0f, 0.5f, 0.051f},
        // A text that fits keeps its scale, smaller than 1 too.
        {1.0f, 1.3f, 0.3f, 0.7f, 0.7f, 1e-6f},
        // The first step jumps to 0.95 whatever the scale was.
        {1.0f, 1.3f, 0.32f, 1.0f, 0.95f, 1e-5f},
        {2.0f, 1.3f, 0.3f, 0.6f, 0.5f, 0.051f},
        // A box no wider than the margin fits nothing: the shrinking stops at its smallest step.
        {0.0f, 0.2f, 0.3f, 1.0f, 0.05f, 0.01f},
        {1.0f, 0.3f, 0.3f, 1.0f, 0.05f, 0.01f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.halfWidth);
        SCOPED_TRACE(row.boxX);
        Ref<OrvexEngine::GameObject> holder = New("Label");
        Ref<CCText> text = holder->AddComponent<CCText>();
        Ref<Game::FitTextBoxToSprite> fit = Script<Game::FitTextBoxToSprite>(holder);
        fit->maxSize = OrvexEngine::Vector2(row.boxX, 1.0f);
        fit->margin = row.margin;
        holder->get_transform()->set_localScale(Vector3(row.startScale, row.startScale, 1.0f));
        Frame();
        ASSERT_EQ(fit->ccText.Get(), text.Get());
        SpanMesh(text->get_Mesh(), row.halfWidth);
        fit->FitToSprite();
        const Vector3 scale = holder->get_transform()->get_localScale();
        EXPECT_NEAR(scale.x, row.expected, row.tolerance);
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        if (row.boxX > row.margin)
        {
            EXPECT_LE(row.halfWidth * scale.x + row.margin, row.boxX + 1e-5f);
        }
    }
}

TEST_F(TextAndNumberTest, AScaledTextSpansItsShareOfTheScreenWidth)
{
    Ref<OrvexEngine::GameObject> holder = New("Title");
    holder->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(NewSprite(2.0f));
    holder->get_transform()->set_localScale(Vector3(1.0f, 3.0f, 5.0f));
    Ref<Game::TextScaling> scaling = Script<Game::TextScaling>(holder);
    scaling->sizeX = 0.5f;
    Frame();
    const float screenWidth = Game::ScreenInfo::GetScreenWidth();
    ASSERT_GT(screenWidth, 0.0f);
    const Vector3 scale = holder->get_transform()->get_localScale();
    EXPECT_NEAR(scale.x, screenWidth * 0.5f / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

TEST_F(TextAndNumberTest, ATextAndItsIconAreCentredTogetherAndOverlap)
{
    Ref<OrvexEngine::GameObject> parent = New("Price");
    parent->get_transform()->set_position(Vector3(1.0f, 2.0f, 0.0f));
    Ref<OrvexEngine::GameObject> text = Under(parent, "Text");
    text->get_transform()->set_localPosition(Vector3(5.0f, 0.25f, 3.0f));
    Ref<OrvexEngine::MeshFilter> filter = text->AddComponent<OrvexEngine::MeshFilter>();
    text->AddComponent<OrvexEngine::MeshRenderer>();
    SpanMesh(filter->get_mesh(), 1.0f);
    Ref<OrvexEngine::GameObject> icon = Under(parent, "Coin");
    icon->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(NewSprite(1.0f));
    icon->get_transform()->set_position(Vector3(-4.0f, 2.5f, 7.0f));
    Ref<Game::TextWithIcon> pair = Script<Game::TextWithIcon>(parent);
    pair->textMesh = filter;
    pair->iconNextToText = icon;
    Frame();
    pair->UpdatePosition();
    // Text 2 wide and icon 1 wide overlapping by 0.2: 2.8 together, centred on the parent.
    const Vector3 textAt = text->get_transform()->get_localPosition();
    EXPECT_NEAR(textAt.x, -1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(textAt.y, 0.25f);
    EXPECT_FLOAT_EQ(textAt.z, 0.0f);
    const Vector3 iconAt = icon->get_transform()->get_position();
    EXPECT_NEAR(iconAt.x, 1.0f - 1.4f + 2.0f + 0.5f - 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(iconAt.y, 2.5f);
    EXPECT_FLOAT_EQ(iconAt.z, 0.0f);
}
} // namespace
} // namespace menutest
