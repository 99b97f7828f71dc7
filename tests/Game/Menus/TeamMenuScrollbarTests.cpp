#include <cmath>
#include <string>
#include "MenusSceneTestSupport.h"
#include "Game/Input/ScreenInfo.h"
#include "Game/Menus/TeamMenuScrollbar.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
using Game::TeamMenuScrollbar;

class TeamMenuScrollbarTest : public MenusSceneTest
{
protected:
    // Five flags 1.5 units wide under a row, in a view 12 units wide (the 640 x 960 screen
    // seen from 10 units away).
    Ref<TeamMenuScrollbar> MakeRow()
    {
        mainCamera->set_fieldOfView(float(2.0 * std::atan(0.9) * 180.0 / M_PI));
        row = New("TeamFlags");
        row->SetActive(false);
        Ref<TeamMenuScrollbar> bar = row->AddComponent<TeamMenuScrollbar>();
        bar->flags = ScriptArray<Ref<OrvexEngine::GameObject>>::New(5);
        for (int32_t i = 0; i < 5; ++i)
        {
            Ref<OrvexEngine::GameObject> flag = New(("Flag" + std::to_string(i)).c_str());
            flag->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(NewSprite(1.5f));
            bar->flags.Set(i, flag);
        }
        row->SetActive(true);
        Frame();
        return bar;
    }
    static float X(const Ref<TeamMenuScrollbar>& bar, int32_t i)
    {
        return bar->flags.Get(i)->get_transform()->get_localPosition().x;
    }

    Ref<OrvexEngine::GameObject> row;
};

TEST_F(TeamMenuScrollbarTest, TwelveUnitsHoldThreeFlagsOnAnchorsWithTheMiddleOneDoubled)
{
    Ref<TeamMenuScrollbar> bar = MakeRow();
    ASSERT_NEAR(Game::ScreenInfo::GetScreenWidth(), 12.0f, 1e-3f);
    EXPECT_EQ(bar->flagsOnScreen, 3);
    EXPECT_EQ(bar->middleAnchor, 1);
    const float anchors[] = {1.2875f, 6.0f, 10.2875f};
    ASSERT_EQ(bar->get_anchorPoints().Length(), 3);
    for (int32_t j = 0; j < 3; ++j)
    {
        EXPECT_NEAR(bar->get_anchorPoints().Get(j), anchors[j], 1e-3f) << j;
        EXPECT_NEAR(X(bar, j), anchors[j], 1e-3f) << j;
        EXPECT_EQ(bar->flags.Get(j)->get_transform()->get_parent().Get(), row->get_transform().Get()) << j;
        const float scale = j == 1 ? 2.0f : 1.0f;
        EXPECT_FLOAT_EQ(bar->flags.Get(j)->get_transform()->get_localScale().x, scale) << j;
    }
    EXPECT_NEAR(bar->get_middleAnchorDistance(), 4.7125f, 1e-3f);
    EXPECT_NEAR(bar->middleDeltaFactor, 4.66f, 5e-3f);
    // The flags beyond the view stay where they were.
    EXPECT_FLOAT_EQ(X(bar, 3), 0.0f);
}

TEST_F(TeamMenuScrollbarTest, OnlyTheMiddleFlagScrollsFasterAndSnappingPutsEveryFlagOnItsNearestAnchor)
{
    Ref<TeamMenuScrollbar> bar = MakeRow();
    const float factor = bar->middleDeltaFactor;
    bar->Scroll(0.2f);
    // The anchors beside the middle bound it strictly: the flags on them move at the plain speed.
    EXPECT_NEAR(X(bar, 0), 1.2875f + 0.2f, 1e-3f);
    EXPECT_NEAR(X(bar, 1), 6.0f + 0.2f * factor * 0.94f, 1e-3f);
    EXPECT_NEAR(X(bar, 2), 10.2875f + 0.2f, 1e-3f);
    EXPECT_NEAR(X(bar, 4), 0.2f, 1e-3f);
    bar->SnapToAnchor();
    const float snapped[] = {1.2875f, 6.0f, 10.2875f, 1.2875f, 1.2875f};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_NEAR(X(bar, i), snapped[i], 1e-3f) << i;
}

TEST_F(TeamMenuScrollbarTest, TheClosestAnchorIsTheEarlierOnATie)
{
    ScriptArray<float> anchors = ScriptArray<float>::New(3);
    anchors.Set(0, 1.0f);
    anchors.Set(1, 3.0f);
    anchors.Set(2, 7.0f);
    const struct
    {
        float x, anchor;
    } cases[] = {{-4.0f, 1.0f}, {2.0f, 1.0f}, {2.5f, 3.0f}, {5.0f, 3.0f}, {5.5f, 7.0f}, {40.0f, 7.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TeamMenuScrollbar::ClosestTo(anchors, c.x), c.anchor) << c.x;
    EXPECT_THROW(TeamMenuScrollbar::ClosestTo(ScriptArray<float>::New(0), 1.0f), IndexOutOfRangeException);
}
} // namespace
} // namespace menutest
