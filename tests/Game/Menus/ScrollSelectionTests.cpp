#include <cmath>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ScreenCarousels.h"
#include "Game/Menus/ScrollSelectionHorizontal.h"
#include "Game/Menus/ScrollSelectionVertical.h"
#include "Game/Menus/ShopItemPoints.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Runtime/Player/InputAxis.h"
#include "Runtime/Player/InputManager.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
// An item script that counts its announcements.
class SwipeCounter : public OrvexEngine::MonoBehaviour, public Game::ISwipeSelectionButton
{
    ORVEX_SCRIPT_CLASS_BODY(SwipeCounter)
public:
    void OnButtonSwipeSelected() override { ++selections; }
    int selections = 0;
};

// A row that counts its taps.
class TapCountingRow : public Game::ScrollSelectionHorizontal
{
    ORVEX_SCRIPT_CLASS_BODY(TapCountingRow)
public:
    void ClickedOnSelection() override { ++taps; }
    int taps = 0;
};
} // namespace menutest

using menutest::SwipeCounter;
using menutest::TapCountingRow;
ORVEX_SCRIPT_CLASS(SwipeCounter, kGameImageName, "", "SwipeCounter", OrvexEngine::MonoBehaviour, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(TapCountingRow, kGameImageName, "", "TapCountingRow", Game::ScrollSelectionHorizontal, kTypeAttributePublic) {}

namespace menutest
{
namespace
{
class ScrollSelectionTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        AddInputController();
    }
    void TearDown() override
    {
        Game::ButtonBase::set_buttonsAllowed(true);
        MenusSceneTest::TearDown();
    }
    // A carousel of n items at the origin, set up by `configure` before it wakes.
    template <class T, class Configure> Ref<T> Make(int n, Configure configure)
    {
        Ref<OrvexEngine::GameObject> holder = New("Carousel");
        holder->SetActive(false);
        Ref<T> carousel = holder->AddComponent<T>();
        for (int i = 0; i < n; ++i)
        {
            Ref<OrvexEngine::GameObject> item = New(("Item" + std::to_string(i)).c_str());
            item->get_transform()->set_parent(holder->get_transform());
            item->get_transform()->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
            carousel->AddItem(item);
            items.push_back(item);
        }
        configure(*carousel);
        holder->SetActive(true);
        return carousel;
    }
    template <class T> Ref<T> Make(int n)
    {
        return Make<T>(n, [](T&) {});
    }
    static float X(const Ref<OrvexEngine::GameObject>& go) { return go->get_transform()->get_localPosition().x; }
    static float Y(const Ref<OrvexEngine::GameObject>& go) { return go->get_transform()->get_localPosition().y; }
    // World units of the main camera per screen pixel along x at the level plane.
    float WorldPerPixel() const
    {
        return (Game::SoccerUtilities::ScreenToWorldPoint2D(mainCamera, OrvexEngine::Vector3(420.0f, 480.0f, 0.0f)).x -
                Game::SoccerUtilities::ScreenToWorldPoint2D(mainCamera, OrvexEngine::Vector3(320.0f, 480.0f, 0.0f)).x) /
               100.0f;
    }
    std::vector<Ref<OrvexEngine::GameObject>> items;
};

TEST_F(ScrollSelectionTest, ItemsAreLaidOutAroundTheMiddleItemAlongTheAxis)
{
    const struct
    {
        bool vertical;
        int count;
        std::vector<float> positions;
    } cases[] = {
        {false, 5, {-5.2f, -2.6f, 0.0f, 2.6f, 5.2f}},
        {true, 5, {5.2f, 2.6f, 0.0f, -2.6f, -5.2f}},
        {false, 4, {-5.2f, -2.6f, 0.0f, 2.6f}},
    };
    for (const auto& c : cases)
    {
        items.clear();
        if (c.vertical)
            Make<Game::ScrollSelectionVertical>(c.count);
        else
            Make<Game::ScrollSelectionHorizontal>(c.count);
        ASSERT_EQ(items.size(), c.positions.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_NEAR(c.vertical ? Y(items[i]) : X(items[i]), c.positions[i], 1e-5f) << c.vertical << " item " << i;
            EXPECT_NEAR(c.vertical ? X(items[i]) : Y(items[i]), 0.0f, 1e-6f);
        }
    }
}

TEST_F(ScrollSelectionTest, AGlideEndsOnTheGridOnceItemZeroIsWithinHalfAHundredthOfItsTarget)
{
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(5);
    Frame();
    // Off the grid by a third of a spacing to the right: the nearest grid place is back left.
    row->InstaMoveTheItems(0.8f / 0.02f);
    ASSERT_NEAR(X(items[0]), -5.2f + 0.8f, 1e-3f);
    row->SnapToAnchor();
    const float target = row->targetAnchorPosition;
    EXPECT_NEAR(target, -5.2f, 1e-4f);
    int frames = 0;
    while (row->shouldSnap && frames < 500)
    {
        const float before = X(items[0]);
        Frame();
        ++frames;
        if (row->shouldSnap)
            EXPECT_GE(std::fabs(X(items[0]) - target), 0.005f);
        else
            EXPECT_LT(std::fabs(before - target) * (1.0f - 0.02f * row->lerpToAnchorSpeed), 0.005f);
    }
    ASSERT_FALSE(row->shouldSnap);
    EXPECT_GT(frames, 3);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(X(items[i]), target + 2.6f * float(i));
}

TEST_F(ScrollSelectionTest, TheItemOnTheAnchorIsSelectedAnnouncedOnceAndDrawnLargest)
{
    Ref<Game::ScrollSelectionHorizontal> row =
        Make<Game::ScrollSelectionHorizontal>(5, [](Game::ScrollSelectionHorizontal& r) { r.useScaleMiddleObject = true; });
    std::vector<Ref<SwipeCounter>> counters;
    for (const auto& item : items)
        counters.push_back(item->AddComponent<SwipeCounter>());
    Frame();
    Frame();
    EXPECT_EQ(row->get_selectedItem(), items[2]);
    EXPECT_NEAR(items[2]->get_transform()->get_localScale().x, 1.35f, 1e-5f);
    EXPECT_NEAR(items[2]->get_transform()->get_localScale().y, 1.35f, 1e-5f);
    for (int i : {0, 1, 3, 4})
    {
        EXPECT_NEAR(items[size_t(i)]->get_transform()->get_localScale().x, 1.0f, 1e-6f) << i;
        EXPECT_EQ(counters[size_t(i)]->selections, 0) << i;
    }
    EXPECT_EQ(counters[2]->selections, 1);

    // Exactly half a spacing off: neither neighbour is in the selection band.
    row->InstaMoveTheItems(-1.3f / 0.02f);
    Frame();
    EXPECT_EQ(row->get_selectedItem(), items[2]);
    EXPECT_EQ(counters[3]->selections, 0);
}

// The anchor setting of a row: with TOP a growing item moves down by its relative growth, so
// its top edge stays put, and an item leaving the near band returns to its start height;
// CENTER and BOTTOM move nothing.
TEST_F(ScrollSelectionTest, ATopAnchoredRowKeepsTheTopEdgeOfItsGrowingItems)
{
    const struct
    {
        Game::ScrollAnchor anchor;
        float centred, halfOff;
    } rows[] = {
        {Game::ScrollAnchor::TOP, 1.0f - 1.35f, 1.0f - 1.175f},
        {Game::ScrollAnchor::CENTER, 0.0f, 0.0f},
        {Game::ScrollAnchor::BOTTOM, 0.0f, 0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.anchor));
        items.clear();
        Ref<Game::ScrollSelectionHorizontal> carousel =
            Make<Game::ScrollSelectionHorizontal>(5, [&](Game::ScrollSelectionHorizontal& r) {
                r.useScaleMiddleObject = true;
                r.scrollAnchor = row.anchor;
            });
        Frame();
        EXPECT_NEAR(Y(items[2]), row.centred, 1e-5f);
        EXPECT_NEAR(Y(items[1]), 0.0f, 1e-6f);
        // Half a spacing left: items 2 and 3 each half grown.
        carousel->InstaMoveTheItems(-1.3f / 0.02f);
        Frame();
        EXPECT_NEAR(Y(items[2]), row.halfOff, 1e-4f);
        EXPECT_NEAR(Y(items[3]), row.halfOff, 1e-4f);
        // A spacing and a half on: item 2 has left the near band and is back at its height.
        carousel->InstaMoveTheItems(-3.9f / 0.02f);
        Frame();
        EXPECT_NEAR(Y(items[2]), 0.0f, 1e-6f);
    }
}

TEST_F(ScrollSelectionTest, WithoutScalingNothingIsSelectedOrScaled)
{
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(3);
    Frame();
    EXPECT_FALSE(row->get_selectedItem());
    for (const auto& item : items)
        EXPECT_FLOAT_EQ(item->get_transform()->get_localScale().x, 1.0f);
}

TEST_F(ScrollSelectionTest, ADragOfAtMostThreeTenthsIsATapAndLongerIsNot)
{
    const float perPixel = WorldPerPixel();
    ASSERT_GT(perPixel, 0.0f);
    const struct
    {
        float worldDrag;
        int taps;
    } cases[] = {{0.0f, 1}, {0.25f, 1}, {0.35f, 0}};
    for (const auto& c : cases)
    {
        items.clear();
        Ref<TapCountingRow> row = Make<TapCountingRow>(5);
        row->shouldBeScrolledByClick = false;
        Frame();
        HostTouchRef finger = Down(320.0f, 480.0f);
        Frame();
        row->OnMouseDown();
        // Two moves, each half the drag.
        for (int step = 1; step <= 2; ++step)
        {
            Move(finger, 320.0f + float(step) * 0.5f * c.worldDrag / perPixel, 480.0f);
            Frame();
            row->OnMouseDrag();
        }
        Up(finger);
        Frame();
        row->OnMouseUp();
        EXPECT_EQ(row->taps, c.taps) << c.worldDrag;
        // The row followed the finger.
        EXPECT_NEAR(row->mouseDragDistance, c.worldDrag, 1e-3f);
    }
}

TEST_F(ScrollSelectionTest, ReleasingAStillPressGlidesAtOnceAndAFlingEndsInAGlide)
{
    const float perPixel = WorldPerPixel();
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(5);
    Frame();
    HostTouchRef finger = Down(320.0f, 480.0f);
    Frame();
    row->OnMouseDown();
    Frame();
    Up(finger);
    Frame();
    EXPECT_FALSE(row->isDragged);
    EXPECT_EQ(row->currentMoveSpeed, 0.0f);
    EXPECT_TRUE(row->shouldSnap);
    Frame(0.5);
    Frame(0.5);

    finger = Down(320.0f, 480.0f);
    Frame();
    row->OnMouseDown();
    for (int step = 1; step <= 3; ++step)
    {
        Move(finger, 320.0f - float(step) * 0.2f / perPixel, 480.0f);
        Frame();
    }
    Up(finger);
    Frame();
    EXPECT_LT(row->currentMoveSpeed, 0.0f);
    EXPECT_FALSE(row->shouldSnap);
    int frames = 0;
    while (row->currentMoveSpeed != 0.0f && frames < 1000)
    {
        Frame();
        ++frames;
    }
    EXPECT_TRUE(row->shouldSnap);
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    const float p0 = X(items[0]);
    EXPECT_NEAR(std::remainder(p0, 2.6f), 0.0f, 1e-4f);

    // A new still press does not inherit the last fling's movements.
    finger = Down(320.0f, 480.0f);
    Frame();
    row->OnMouseDown();
    Frame();
    Up(finger);
    Frame();
    EXPECT_EQ(row->currentMoveSpeed, 0.0f);
    EXPECT_TRUE(row->shouldSnap);
}

TEST_F(ScrollSelectionTest, ATapHalfASpacingRightOfTheCentreMovesTheRowOneItemLeft)
{
    const float perPixel = WorldPerPixel();
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(5);
    Frame();
    MousePosition(320.0f + 1.3f / perPixel, 480.0f);
    Frame();
    row->OnMouseDown();
    row->OnMouseUp();
    EXPECT_NEAR(row->targetAnchorPosition, -5.2f - 2.6f, 1e-3f);
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    EXPECT_NEAR(X(items[3]), 0.0f, 1e-4f);
}

TEST_F(ScrollSelectionTest, StepsStayWithinTheTravelRange)
{
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(5);
    Frame();
    // The first item may reach the anchor, no further.
    row->SnapToAnchor(int32_t(5));
    EXPECT_NEAR(row->targetAnchorPosition, 0.0f, 1e-5f);
    // The last item may reach one spacing left of the anchor.
    row->SnapToAnchor(int32_t(-20));
    EXPECT_NEAR(row->targetAnchorPosition, -2.6f - 4.0f * 2.6f, 1e-4f);
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    EXPECT_NEAR(X(items[4]), -2.6f, 1e-4f);
}

// A column follows a drag along its axis, keeps gliding after the release and comes to rest
// on its grid.
TEST_F(ScrollSelectionTest, AColumnFollowsAFlingAndEndsOnItsGrid)
{
    const float perPixel = WorldPerPixel();
    Ref<Game::ScrollSelectionVertical> column = Make<Game::ScrollSelectionVertical>(5);
    Frame();
    const float before = Y(items[0]);
    HostTouchRef finger = Down(320.0f, 480.0f);
    Frame();
    column->OnMouseDown();
    for (int step = 1; step <= 3; ++step)
    {
        Move(finger, 320.0f, 480.0f - float(step) * 0.2f / perPixel);
        Frame();
    }
    EXPECT_LT(Y(items[0]), before) << "the column follows the finger";
    Up(finger);
    Frame();
    EXPECT_NE(column->currentMoveSpeed, 0.0f);
    EXPECT_FALSE(column->shouldSnap);
    for (int frames = 0; column->currentMoveSpeed != 0.0f && frames < 1000; ++frames)
        Frame();
    EXPECT_TRUE(column->shouldSnap);
    for (int i = 0; i < 500 && column->shouldSnap; ++i)
        Frame();
    EXPECT_NEAR(std::remainder(Y(items[0]), 2.6f), 0.0f, 1e-4f);
    EXPECT_NEAR(X(items[0]), 0.0f, 1e-5f) << "only its axis moves";
}

// Held arrows push the row, their release steps it one item; the wheel steps it by its own
// setting, and only beyond its threshold.
TEST_F(ScrollSelectionTest, ArrowsAndTheWheelStepTheRow)
{
    constexpr int kRightArrow = 275;
    constexpr int kLeftArrow = 276;
    InputAxis wheel("Mouse ScrollWheel");
    wheel.MakeMouse(2);
    wheel.sensitivity = 1.0f;
    input->GetAxes().push_back(wheel);
    Ref<Game::ScrollSelectionHorizontal> row =
        Make<Game::ScrollSelectionHorizontal>(5, [](Game::ScrollSelectionHorizontal& r) { r.scrollByMouseWheelValue = 2; });
    Frame();
    ASSERT_NEAR(X(items[2]), 0.0f, 1e-4f);
    auto settle = [&]() {
        for (int i = 0; i < 500 && row->shouldSnap; ++i)
            Frame();
    };

    Key(kRightArrow, true);
    Frame();
    EXPECT_NEAR(X(items[2]), -10.0f * 0.02f, 1e-3f) << "held, the row moves with the key";
    EXPECT_FALSE(row->shouldSnap);
    Key(kRightArrow, false);
    Frame();
    settle();
    EXPECT_NEAR(X(items[3]), 0.0f, 1e-4f);

    Key(kLeftArrow, true);
    Frame();
    Key(kLeftArrow, false);
    Frame();
    settle();
    EXPECT_NEAR(X(items[2]), 0.0f, 1e-4f);

    const struct
    {
        float turn;
        size_t centred;
    } turns[] = {{0.02f, 2}, {-0.02f, 2}, {-1.0f, 0}, {1.0f, 2}};
    for (const auto& t : turns)
    {
        input->SetMouseDelta(InputManager::kMouseDeltaFirstWheel, t.turn);
        Frame();
        input->SetMouseDelta(InputManager::kMouseDeltaFirstWheel, 0.0f);
        settle();
        EXPECT_NEAR(X(items[t.centred]), 0.0f, 1e-4f) << t.turn;
    }
    input->GetAxes().pop_back();
}

TEST_F(ScrollSelectionTest, ItemsOutsideTheBordersAreHiddenAndOnesOnABorderShown)
{
    const struct
    {
        float top, bottom;
        const char* shown;
    } cases[] = {{3.0f, -3.0f, "01110"}, {2.6f, -2.6f, "01110"}, {2.5f, -2.5f, "00100"}, {6.0f, 0.0f, "00111"}};
    for (const auto& c : cases)
    {
        items.clear();
        Make<Game::ScrollSelectionHorizontal>(5, [&](Game::ScrollSelectionHorizontal& r) {
            r.useDeactivateItemsAtBorder = true;
            r.deactivateTopBorder = c.top;
            r.deactivateBottomBorder = c.bottom;
        });
        Frame();
        std::string shown;
        for (const Ref<OrvexEngine::GameObject>& item : items)
            shown += item->get_activeSelf() ? "1" : "0";
        EXPECT_EQ(shown, c.shown) << c.top << " " << c.bottom;
    }
}

TEST_F(ScrollSelectionTest, ThePageDotsCountTheItemsAndLightTheSelectedOne)
{
    Ref<OrvexEngine::GameObject> dot = New("Dot");
    dot->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::ShopItemPoints> dots = New("Dots")->AddComponent<Game::ShopItemPoints>();
    dots->pointPrefab = dot;
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(4, [&](Game::ScrollSelectionHorizontal& r) {
        r.useScaleMiddleObject = true;
        r.itemPoints = dots;
    });
    Frame();
    ASSERT_EQ(dots->itemPoints.size(), 4u);
    EXPECT_EQ(dots->scrollSelection.Get(), row.Get());
    auto lit = [&]() {
        std::string shown;
        for (const Ref<OrvexEngine::SpriteRenderer>& point : dots->itemPoints)
            shown += point->get_color() == dots->white ? "1" : "0";
        return shown;
    };
    EXPECT_EQ(lit(), "0010");
    row->SnapToAnchor(int32_t(1));
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    EXPECT_EQ(lit(), "0100");
    row->RemoveItemFromSelection(3);
    EXPECT_EQ(dots->itemPoints.size(), 3u);
}

// An endless row glides to its step over several frames, then rests in its grid layout (as
// near the grid as the glide's end tolerance) with the item that left one end at the other.
TEST_F(ScrollSelectionTest, AnEndlessRowGlidesItsStepAndWrapsAtTheEnd)
{
    Ref<Game::ScrollSelectionHorizontal> row =
        Make<Game::ScrollSelectionHorizontal>(5, [](Game::ScrollSelectionHorizontal& r) { r.infinteScrolling = true; });
    Frame();
    row->SnapToAnchor(int32_t(1));
    Frame();
    ASSERT_TRUE(row->shouldSnap);
    EXPECT_GT(X(items[1]), -2.6f + 1e-3f);
    EXPECT_LT(X(items[1]), -1e-3f) << "a glide, not a jump";
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    EXPECT_FALSE(row->shouldSnap);
    EXPECT_EQ(row->snapPositionOffset, 0);
    EXPECT_EQ(row->Item(0), items[4]);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_NEAR(X(row->Item(i)), -5.2f + 2.6f * float(i), 0.005f) << i;
}

// Pushed past either end, a row is put back at its travel limit and any fling stops there.
TEST_F(ScrollSelectionTest, ARowPushedPastAnEndRestsAtItsLimit)
{
    const struct
    {
        float push;
        size_t item;
        float at;
    } cases[] = {{-20.0f, 4, -2.6f}, {20.0f, 0, 0.0f}};
    for (const auto& c : cases)
    {
        items.clear();
        Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(5);
        Frame();
        row->InstaMoveTheItems(c.push / 0.02f);
        row->currentMoveSpeed = c.push > 0.0f ? 1.0f : -1.0f;
        Frame();
        EXPECT_NEAR(X(items[c.item]), c.at, 1e-4f) << c.push;
        EXPECT_EQ(row->currentMoveSpeed, 0.0f) << c.push;
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_NEAR(X(items[i]) - X(items[i - 1]), 2.6f, 1e-4f) << c.push << " " << i;
    }
}

// While a row glides and flings, its items keep their spacing and the row keeps moving.
TEST_F(ScrollSelectionTest, AGlidingOrFlingingRowMovesAsOne)
{
    Ref<Game::ScrollSelectionHorizontal> row =
        Make<Game::ScrollSelectionHorizontal>(5, [](Game::ScrollSelectionHorizontal& r) { r.useScaleMiddleObject = true; });
    Frame();
    ASSERT_GT(items[2]->get_transform()->get_localScale().x, 1.3f);
    row->SnapToAnchor(int32_t(-1));
    Frame();
    ASSERT_TRUE(row->shouldSnap);
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_NEAR(X(items[i]) - X(items[i - 1]), 2.6f, 1e-4f) << "gliding " << i;
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    EXPECT_EQ(items[2]->get_transform()->get_localScale(), OrvexEngine::Vector3(1.0f, 1.0f, 1.0f))
        << "a spacing away from the anchor an item is back at its own scale";

    row->currentMoveSpeed = -0.05f;
    const float before = X(items[2]);
    Frame();
    EXPECT_NEAR(X(items[2]), before - 0.05f, 1e-4f) << "a fling moves the row by its speed each frame";
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_NEAR(X(items[i]) - X(items[i - 1]), 2.6f, 1e-4f) << "flinging " << i;
}

// Switching swiping off mid-drag drops the press and glides the row onto its grid.
TEST_F(ScrollSelectionTest, SwitchingSwipingOffMidDragGlidesTheRowOntoItsGrid)
{
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(5);
    Frame();
    row->OnMouseDown();
    row->InstaMoveTheItems(-1.0f / 0.02f);
    row->isDragged = true;
    row->SetSwipeEnabled(false);
    EXPECT_FALSE(row->isDragged);
    EXPECT_TRUE(row->shouldSnap);
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    // A spacing's fraction off: back to the item it left.
    EXPECT_NEAR(X(items[2]), 0.0f, 1e-4f);
}

// A glide from a travel limit off the grid heads for the limit, not past it.
TEST_F(ScrollSelectionTest, AGlideFromALimitOffTheGridStaysAtTheLimit)
{
    Ref<Game::ScrollSelectionHorizontal> row =
        Make<Game::ScrollSelectionHorizontal>(5, [](Game::ScrollSelectionHorizontal& r) { r.anchorBorderOffsetTop = 0.4f; });
    Frame();
    row->InstaMoveTheItems(20.0f / 0.02f);
    Frame();
    ASSERT_NEAR(X(items[0]), 1.04f, 1e-4f);
    row->SnapToAnchor();
    EXPECT_NEAR(row->targetAnchorPosition, 1.04f, 1e-4f);
    for (int i = 0; i < 500 && row->shouldSnap; ++i)
        Frame();
    EXPECT_FALSE(row->shouldSnap);
    EXPECT_NEAR(X(items[0]), 1.04f, 1e-4f);
}

TEST_F(ScrollSelectionTest, AColumnReportsHowFarItIsScrolled)
{
    // A column starts with item 2 at the jump position: two spacings of its six of travel.
    Ref<Game::ScrollSelectionVertical> column = Make<Game::ScrollSelectionVertical>(5);
    Frame();
    EXPECT_NEAR(column->get_scrollPercent(), 2.0f / 3.0f, 1e-4f);
    column->SnapToAnchor(int32_t(20));
    for (int i = 0; i < 500 && column->shouldSnap; ++i)
        Frame();
    EXPECT_NEAR(Y(items[4]), -2.6f, 1e-4f);
    EXPECT_NEAR(column->get_scrollPercent(), 1.0f, 1e-4f);
    column->SnapToAnchor(int32_t(-20));
    for (int i = 0; i < 500 && column->shouldSnap; ++i)
        Frame();
    EXPECT_NEAR(Y(items[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(column->get_scrollPercent(), 0.0f, 1e-4f);
}

TEST_F(ScrollSelectionTest, DisablingAnEndlessRowFinishesItsGlideOnTheGrid)
{
    Ref<Game::ScrollSelectionHorizontal> row =
        Make<Game::ScrollSelectionHorizontal>(5, [](Game::ScrollSelectionHorizontal& r) { r.infinteScrolling = true; });
    Frame();
    row->SnapToAnchor(int32_t(1));
    Frame();
    ASSERT_TRUE(row->shouldSnap);
    row->set_enabled(false);
    EXPECT_FALSE(row->shouldSnap);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_NEAR(X(items[i]), -2.6f + 2.6f * float(i), 1e-4f) << i;
}

TEST_F(ScrollSelectionTest, AnEndlessRowWrapsItsItemsToKeepThemAroundTheAnchor)
{
    Ref<Game::ScrollSelectionHorizontal> row =
        Make<Game::ScrollSelectionHorizontal>(5, [](Game::ScrollSelectionHorizontal& r) { r.infinteScrolling = true; });
    Frame();
    // Far left: several wraps in one frame.
    row->InstaMoveTheItems(-7.8f / 0.02f);
    Frame();
    ASSERT_EQ(row->get_countItems(), 5);
    EXPECT_EQ(row->Item(0), items[3]);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(X(row->Item(int32_t(i))), -5.2f + 2.6f * float(i), 1e-3f) << i;
}

TEST_F(ScrollSelectionTest, AJumpPlacesTheTargetItemAtTheJumpPosition)
{
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(5);
    Frame();
    row->ScrollToItem(4, true);
    EXPECT_NEAR(X(items[4]), 0.0f, 1e-4f);
    LogCapture log;
    row->ScrollToItem(1);
    EXPECT_TRUE(log.Contains("Thís feature is not implemented yet."));
    EXPECT_NEAR(X(items[4]), 0.0f, 1e-4f);

    items.clear();
    Ref<Game::ScrollSelectionVertical> column =
        Make<Game::ScrollSelectionVertical>(5, [](Game::ScrollSelectionVertical& c) { c.scollToItemOffset = 1.0f; });
    column->ScrollToItem(3, true);
    EXPECT_NEAR(Y(items[3]), 1.0f, 1e-4f);
}

TEST_F(ScrollSelectionTest, AnEmptyCarouselDoesNothing)
{
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(0);
    row->SnapToAnchor();
    row->SnapToAnchor(int32_t(2));
    row->ScrollToItem(1, true);
    Frame();
    Frame();
    row->set_enabled(false);
    EXPECT_EQ(row->get_countItems(), 0);
    EXPECT_FALSE(row->shouldSnap);
}

TEST_F(ScrollSelectionTest, RemovingAMissingItemLogsAndKeepsTheList)
{
    Ref<Game::ScrollSelectionHorizontal> row = Make<Game::ScrollSelectionHorizontal>(3);
    LogCapture log;
    row->RemoveItemFromSelection(3);
    EXPECT_EQ(row->get_countItems(), 3);
    EXPECT_TRUE(log.Contains("You tried to remove an item from the scroll selection that doesn't exist. Please fix that call. "
                             "Here is your exception:"));
    row->RemoveItemFromSelection(0);
    EXPECT_EQ(row->get_countItems(), 2);
    EXPECT_EQ(row->Item(0), items[1]);
}
TEST_F(ScrollSelectionTest, ScreenCarouselsOpenOnTheirOwnItem)
{
    Game::GameController& game = StartController();
    const struct
    {
        int team;
        size_t onAnchor;
    } teams[] = {{1, 0}, {4, 3}};
    for (const auto& t : teams)
    {
        items.clear();
        game.set_currentTeam(t.team);
        Make<Game::ScrollSelectionTeamFlags>(6);
        EXPECT_NEAR(X(items[t.onAnchor]), 0.0f, 1e-4f) << t.team;
    }

    // The ball row wakes as every row does (its own scale and layout) before its jump.
    items.clear();
    Ref<Game::ScrollSelectionBalls> balls =
        Make<Game::ScrollSelectionBalls>(5, [](Game::ScrollSelectionBalls& b) { b.useScaleMiddleObject = true; });
    EXPECT_NEAR(X(items[1]), 0.0f, 1e-4f);
    EXPECT_TRUE(balls->inited);
    Frame();
    EXPECT_EQ(balls->get_selectedItem(), items[1]);
    EXPECT_NEAR(items[1]->get_transform()->get_localScale().x, 1.35f, 1e-4f);
    EXPECT_EQ(items[3]->get_transform()->get_localScale(), OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));

    items.clear();
    Make<Game::ScrollSelectionToBegin>(5);
    Frame();
    EXPECT_NEAR(Y(items[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(Y(items[4]), -4.0f * 2.6f, 1e-4f);
}

TEST_F(ScrollSelectionTest, TheJerseyRowIsInertUntilTheMenuLetsItSwipe)
{
    items.clear();
    // Six jerseys: the row's own middle is item 3, the jersey page opens on item 4.
    Ref<Game::ScrollSelectionJersey> jerseys = Make<Game::ScrollSelectionJersey>(6);
    EXPECT_NEAR(X(items[4]), 0.0f, 1e-4f);
    EXPECT_FALSE(jerseys->get_swipeEnabled());
    for (int i = 0; i < 100 && jerseys->shouldSnap; ++i)
        Frame();
    jerseys->OnMouseDown();
    EXPECT_FALSE(jerseys->isDragged);
    jerseys->SetSwipeEnabled(true);
    jerseys->OnMouseDown();
    EXPECT_TRUE(jerseys->isDragged);
}
} // namespace
} // namespace menutest
