#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace
{
class GUIManagerTest : public ::testing::Test
{
protected:
    GUIManagerScope scope;
    GUIBehaviourManager& manager = GetGUIBehaviourManager();
    GUIStyle style;
    GUIContent content;

    // Dispatches one input event and answers its type afterwards.
    int Dispatch(GUIEvent event)
    {
        manager.DoGUI(event, true);
        return event.type;
    }
};

struct ButtonStep
{
    int type;
    float x, y;
    bool clicked;
    int typeAfter;
    bool hotAfter;
};

struct ButtonCase
{
    const char* name;
    std::vector<ButtonStep> steps;
};

TEST_F(GUIManagerTest, ButtonPressAndReleaseFollowTheHotControl)
{
    const Rectf buttonRect(10, 10, 100, 20);
    const std::vector<ButtonCase> cases = {
        {"press and release inside",
         {{GUIEvent::MouseDown, 20, 15, false, GUIEvent::Used, true}, {GUIEvent::MouseUp, 20, 15, true, GUIEvent::Used, false}}},
        {"press inside, drag and release outside",
         {{GUIEvent::MouseDown, 20, 15, false, GUIEvent::Used, true},
          {GUIEvent::MouseDrag, 300, 300, false, GUIEvent::Used, true},
          {GUIEvent::MouseUp, 300, 300, false, GUIEvent::Used, false}}},
        {"press outside, release inside",
         {{GUIEvent::MouseDown, 300, 15, false, GUIEvent::MouseDown, false},
          {GUIEvent::MouseUp, 20, 15, false, GUIEvent::MouseUp, false}}},
        // The right and bottom edges are outside.
        {"press on the right edge",
         {{GUIEvent::MouseDown, 110, 15, false, GUIEvent::MouseDown, false}}},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<bool> results;
        TestGUIScript script([&](ImmediateGUIState& state) {
            const bool clicked = DoButton(state, buttonRect, content, style);
            if (state.GetCurrentEvent().type != GUIEvent::Layout)
                results.push_back(clicked);
        });
        manager.AddGUIScript(script);
        for (const ButtonStep& step : c.steps)
        {
            results.clear();
            const int after = Dispatch(MakeMouseEvent(step.type, step.x, step.y));
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], step.clicked);
            EXPECT_EQ(after, step.typeAfter);
            EXPECT_EQ(GetImmediateGUIState().GetHotControl() != 0, step.hotAfter);
        }
        manager.RemoveGUIScript(script);
        GetImmediateGUIState().SetHotControl(0);
    }
}

TEST_F(GUIManagerTest, ContextClickAndIgnoreAreNotQueued)
{
    GUIEventManager& queue = GetGUIEventManager();
    queue.QueueEvent(MakeMouseEvent(GUIEvent::ContextClick, 1, 1));
    queue.QueueEvent(MakeMouseEvent(GUIEvent::Ignore, 1, 1));
    EXPECT_EQ(queue.GetCount(), 0u);
    queue.QueueEvent(MakeMouseEvent(GUIEvent::MouseDown, 1, 2));
    ASSERT_EQ(queue.GetCount(), 1u);
    EXPECT_EQ(queue.GetEvent(0).mousePosition.y, 2.0f);
}

TEST_F(GUIManagerTest, AMouseDownOnNoControlClearsTheKeyboardControl)
{
    TestGUIScript script([&](ImmediateGUIState& state) { DoButton(state, Rectf(0, 0, 10, 10), content, style); });
    manager.AddGUIScript(script);
    manager.GetSavedKeyboardState().keyboardControl = 42;
    Dispatch(MakeMouseEvent(GUIEvent::MouseDown, 50, 50));
    EXPECT_EQ(manager.GetSavedKeyboardState().keyboardControl, 0);

    // A MouseDown the button takes keeps it.
    manager.GetSavedKeyboardState().keyboardControl = 42;
    Dispatch(MakeMouseEvent(GUIEvent::MouseDown, 5, 5));
    EXPECT_EQ(manager.GetSavedKeyboardState().keyboardControl, 42);
    EXPECT_TRUE(manager.GetMouseUsed());
    manager.RemoveGUIScript(script);
    GetImmediateGUIState().SetHotControl(0);
}

TEST_F(GUIManagerTest, ControlIDsInAUsedEventAreMinusOneAndStableAcrossFrames)
{
    std::vector<int> ids;
    bool insertNewHint = false;
    TestGUIScript script([&](ImmediateGUIState& state) {
        ids.clear();
        if (insertNewHint)
            ids.push_back(GetControlID(state, 99, kFocusPassive));
        ids.push_back(GetControlID(state, 1, kFocusPassive));
        ids.push_back(GetControlID(state, 2, kFocusPassive));
        state.GetCurrentEvent().type = GUIEvent::Used;
        ids.push_back(GetControlID(state, 1, kFocusPassive));
    });
    manager.AddGUIScript(script);
    Dispatch(MakeMouseEvent(GUIEvent::MouseMove, 0, 0));
    const std::vector<int> first = ids;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2], -1);
    Dispatch(MakeMouseEvent(GUIEvent::MouseMove, 0, 0));
    EXPECT_EQ(ids, first);

    // A new hint in front takes a new ID and so do the later ones this frame; then stable.
    insertNewHint = true;
    Dispatch(MakeMouseEvent(GUIEvent::MouseMove, 0, 0));
    const std::vector<int> shifted = ids;
    EXPECT_NE(shifted[1], first[0]);
    EXPECT_NE(shifted[2], first[1]);
    Dispatch(MakeMouseEvent(GUIEvent::MouseMove, 0, 0));
    EXPECT_EQ(ids, shifted);
    manager.RemoveGUIScript(script);
}

TEST_F(GUIManagerTest, DepthOrdersInputFrontToBackAndRepaintBackToFront)
{
    std::vector<std::string> order;
    TestGUIScript front([&](ImmediateGUIState& state) {
        state.m_OnGUIState.depth = 0;
        if (state.GetCurrentEvent().type != GUIEvent::Layout)
            order.push_back("depth0");
    });
    TestGUIScript back([&](ImmediateGUIState& state) {
        state.m_OnGUIState.depth = 2;
        if (state.GetCurrentEvent().type != GUIEvent::Layout)
            order.push_back("depth2");
    });
    TestGUIScript immediate(
        [&](ImmediateGUIState& state) {
            EXPECT_NE(state.GetCurrentEvent().type, int(GUIEvent::Layout));
            order.push_back("no layout");
        },
        false);
    manager.AddGUIScript(back);
    manager.AddGUIScript(front);
    manager.AddGUIScript(immediate);
    Dispatch(MakeMouseEvent(GUIEvent::KeyDown, 0, 0));
    EXPECT_EQ(order, (std::vector<std::string>{"no layout", "depth0", "depth2"}));
    order.clear();
    GUIEvent repaint = MakeMouseEvent(GUIEvent::Repaint, 0, 0);
    manager.DoGUI(repaint, false);
    EXPECT_EQ(order, (std::vector<std::string>{"no layout", "depth2", "depth0"}));
    EXPECT_EQ(front.seen.front(), int(GUIEvent::Layout));
    manager.RemoveGUIScript(back);
    manager.RemoveGUIScript(front);
    manager.RemoveGUIScript(immediate);
}

TEST_F(GUIManagerTest, AUsedInputEventStopsTheWalk)
{
    int calls = 0;
    TestGUIScript first([&](ImmediateGUIState& state) {
        if (state.GetCurrentEvent().type == GUIEvent::KeyDown)
        {
            ++calls;
            state.GetCurrentEvent().type = GUIEvent::Used;
        }
    });
    TestGUIScript second([&](ImmediateGUIState& state) {
        if (state.GetCurrentEvent().type == GUIEvent::KeyDown)
            ++calls;
    });
    manager.AddGUIScript(first);
    manager.AddGUIScript(second);
    EXPECT_EQ(Dispatch(MakeMouseEvent(GUIEvent::KeyDown, 0, 0)), int(GUIEvent::Used));
    EXPECT_EQ(calls, 1);
    manager.RemoveGUIScript(first);
    manager.RemoveGUIScript(second);
}

TEST_F(GUIManagerTest, AScriptRemovedDuringTheWalkIsNotCalledAgain)
{
    int laterCalls = 0;
    TestGUIScript* later = nullptr;
    TestGUIScript remover([&](ImmediateGUIState&) {
        if (later != nullptr)
            manager.RemoveGUIScript(*later);
    });
    later = new TestGUIScript([&](ImmediateGUIState&) { ++laterCalls; });
    manager.AddGUIScript(remover);
    manager.AddGUIScript(*later);
    Dispatch(MakeMouseEvent(GUIEvent::KeyDown, 0, 0));
    EXPECT_EQ(laterCalls, 0);
    delete later;
    later = nullptr;
    Dispatch(MakeMouseEvent(GUIEvent::KeyDown, 0, 0));
    EXPECT_EQ(manager.GetGUIScriptCount(), 1u);
    manager.RemoveGUIScript(remover);
}

GUIEvent TabEvent(bool shift)
{
    GUIEvent event;
    event.type = GUIEvent::KeyDown;
    event.character = 9;
    event.modifiers = shift ? GUIEvent::Shift : 0;
    return event;
}

TEST_F(GUIManagerTest, TabMovesTheFocusAcrossBehavioursAndWraps)
{
    std::vector<int> firstIDs, secondIDs;
    TestGUIScript first([&](ImmediateGUIState& state) {
        firstIDs = {GetControlID(state, 7, kFocusKeyboard), GetControlID(state, 7, kFocusKeyboard)};
    });
    TestGUIScript second([&](ImmediateGUIState& state) {
        state.m_OnGUIState.depth = 2;
        secondIDs = {GetControlID(state, 7, kFocusKeyboard), GetControlID(state, 7, kFocusKeyboard)};
    });
    manager.AddGUIScript(first);
    manager.AddGUIScript(second);
    Dispatch(MakeMouseEvent(GUIEvent::MouseMove, 0, 0));
    int& focus = manager.GetSavedKeyboardState().keyboardControl;

    focus = 0;
    Dispatch(TabEvent(false));
    EXPECT_EQ(focus, firstIDs[0]);
    Dispatch(TabEvent(false));
    EXPECT_EQ(focus, firstIDs[1]);
    Dispatch(TabEvent(false));
    EXPECT_EQ(focus, secondIDs[0]);
    focus = secondIDs[1];
    Dispatch(TabEvent(false));
    EXPECT_EQ(focus, firstIDs[0]); // wraps to the first behaviour
    // Shift+Tab on a behaviour's first control goes to the previous one's last, wrapping.
    Dispatch(TabEvent(true));
    EXPECT_EQ(focus, secondIDs[1]);
    focus = secondIDs[0];
    Dispatch(TabEvent(true));
    EXPECT_EQ(focus, firstIDs[1]);
    manager.RemoveGUIScript(first);
    manager.RemoveGUIScript(second);
}

TEST_F(GUIManagerTest, WithoutScriptsADispatchOnlyClearsTheMouseFlag)
{
    TestGUIScript script([&](ImmediateGUIState& state) { DoButton(state, Rectf(0, 0, 10, 10), content, style); });
    manager.AddGUIScript(script);
    Dispatch(MakeMouseEvent(GUIEvent::MouseDown, 5, 5));
    EXPECT_TRUE(manager.GetMouseUsed());
    manager.RemoveGUIScript(script);
    GetImmediateGUIState().SetHotControl(0);
    EXPECT_EQ(Dispatch(MakeMouseEvent(GUIEvent::MouseDown, 5, 5)), int(GUIEvent::MouseDown));
    EXPECT_FALSE(manager.GetMouseUsed());
}

TEST_F(GUIManagerTest, QueuedEventsRunInOrderAndRepaintReusesTheLastOne)
{
    std::vector<int> types;
    std::vector<float> xs;
    TestGUIScript script([&](ImmediateGUIState& state) {
        const GUIEvent& e = state.GetCurrentEvent();
        if (e.type != GUIEvent::Layout)
        {
            types.push_back(e.type);
            xs.push_back(e.mousePosition.x);
        }
    });
    manager.AddGUIScript(script);
    GUIEventManager& queue = GetGUIEventManager();
    queue.QueueEvent(MakeMouseEvent(GUIEvent::MouseDown, 1, 0));
    queue.QueueEvent(MakeMouseEvent(GUIEvent::MouseMove, 2, 0));
    queue.QueueEvent(MakeMouseEvent(GUIEvent::MouseUp, 3, 0));
    manager.DoGUIEvents();
    manager.RepaintGUI();
    EXPECT_EQ(types, (std::vector<int>{GUIEvent::MouseDown, GUIEvent::MouseUp, GUIEvent::Repaint}));
    EXPECT_EQ(xs, (std::vector<float>{1, 3, 3}));
    manager.RemoveGUIScript(script);
}

struct FilterCase
{
    bool enabled;
    int type;
    int expected;
};

TEST_F(GUIManagerTest, ADisabledGUIFiltersEventTypes)
{
    const FilterCase cases[] = {
        {false, GUIEvent::MouseDown, GUIEvent::Ignore}, {false, GUIEvent::Repaint, GUIEvent::Repaint},
        {false, GUIEvent::Layout, GUIEvent::Layout},    {false, GUIEvent::Used, GUIEvent::Used},
        {false, GUIEvent::KeyDown, GUIEvent::Ignore},   {false, GUIEvent::DragPerform, GUIEvent::Ignore},
        {true, GUIEvent::KeyDown, GUIEvent::KeyDown},   {true, GUIEvent::MouseDown, GUIEvent::MouseDown},
    };
    std::vector<int> answers;
    int index = 0;
    TestGUIScript script(
        [&](ImmediateGUIState& state) {
            state.m_OnGUIState.enabled = cases[index].enabled ? 1 : 0;
            answers.push_back(GetEventType(state, state.GetCurrentEvent()));
        },
        false);
    manager.AddGUIScript(script);
    for (const FilterCase& c : cases)
    {
        answers.clear();
        GUIEvent event = MakeMouseEvent(c.type, 5, 5);
        manager.DoGUI(event, c.type != GUIEvent::Repaint);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected) << "type " << c.type << " enabled " << c.enabled;
        ++index;
    }
    manager.RemoveGUIScript(script);
}
} // namespace

namespace
{
struct ToggleCase
{
    const char* name;
    bool focused;
    uint16_t character;
    bool expected;
    int changed;
    int typeAfter;
};

TEST_F(GUIManagerTest, SpaceFlipsAToggleOnlyWhileItHasTheKeyboardFocus)
{
    constexpr int kToggleID = 4711;
    const ToggleCase cases[] = {
        {"space with focus", true, 32, true, 1, GUIEvent::Used},
        {"space without focus", false, 32, false, 0, GUIEvent::KeyDown},
        {"another key with focus", true, 'a', false, 0, GUIEvent::KeyDown},
    };
    for (const ToggleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool value = false;
        int changed = -1;
        TestGUIScript script(
            [&](ImmediateGUIState& state) {
                state.SetKeyboardControl(c.focused ? kToggleID : 0);
                state.m_OnGUIState.changed = 0;
                value = DoToggle(state, Rectf(10, 10, 100, 20), kToggleID, false, content, style);
                changed = state.m_OnGUIState.changed;
            },
            false);
        manager.AddGUIScript(script);
        GUIEvent event = MakeMouseEvent(GUIEvent::KeyDown, 500, 500);
        event.character = c.character;
        manager.DoGUI(event, true);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(event.type, c.typeAfter);
        manager.RemoveGUIScript(script);
        GetImmediateGUIState().SetKeyboardControl(0);
    }
}

struct TooltipCase
{
    const char* name;
    float x, y;
    float clipSize;
    bool expected;
};

TEST_F(GUIManagerTest, ALabelsTooltipNeedsTheMouseInsideItAndInsideTheVisibleClip)
{
    content.tooltip = UTF16String("tip");
    const TooltipCase cases[] = {
        {"inside both", 20, 15, 0, true},
        {"outside the label", 300, 15, 0, false},
        {"inside the label, outside the clip", 20, 15, 15, false},
    };
    for (const TooltipCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool set = false;
        TestGUIScript script(
            [&](ImmediateGUIState& state) {
                GUIEvent& event = state.GetCurrentEvent();
                if (c.clipSize > 0)
                    state.m_CanvasGUIState.Push(event, Rectf(0, 0, c.clipSize, c.clipSize), Vector2f(0, 0),
                                                Vector2f(0, 0), false);
                DoLabel(state, Rectf(10, 10, 100, 20), content, style);
                set = state.m_OnGUIState.mouseTooltip != nullptr && state.m_OnGUIState.mouseTooltip->length > 0;
                if (c.clipSize > 0)
                    state.m_CanvasGUIState.Pop(event);
            },
            false);
        manager.AddGUIScript(script);
        GUIEvent event = MakeMouseEvent(GUIEvent::Repaint, c.x, c.y);
        manager.DoGUI(event, false);
        EXPECT_EQ(set, c.expected);
        manager.RemoveGUIScript(script);
    }
}
} // namespace

namespace
{
struct DrawnControlCase
{
    const char* name;
    float x, y;
    bool focused;
    bool mouseUsed, mouseTooltip, keyboardTooltip;
};

TEST_F(GUIManagerTest, ARepaintedControlUnderTheMouseTakesTheMouseAndShowsItsTooltips)
{
    constexpr int kToggleID = 4712;
    content.tooltip = UTF16String("tip");
    const DrawnControlCase cases[] = {
        {"under the mouse", 20, 15, false, true, true, false},
        {"focused, mouse elsewhere", 300, 15, true, false, false, true},
        {"neither", 300, 15, false, false, false, false},
    };
    for (const DrawnControlCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool mouseTooltip = false, keyboardTooltip = false;
        // With layout: the repaint pass clears the mouse flag before it draws.
        TestGUIScript script(
            [&](ImmediateGUIState& state) {
                state.SetKeyboardControl(c.focused ? kToggleID : 0);
                DoToggle(state, Rectf(10, 10, 100, 20), kToggleID, false, content, style);
                mouseTooltip = state.m_OnGUIState.mouseTooltip != nullptr && state.m_OnGUIState.mouseTooltip->length > 0;
                keyboardTooltip =
                    state.m_OnGUIState.keyboardTooltip != nullptr && state.m_OnGUIState.keyboardTooltip->length > 0;
            });
        manager.AddGUIScript(script);
        GUIEvent event = MakeMouseEvent(GUIEvent::Repaint, c.x, c.y);
        manager.DoGUI(event, false);
        EXPECT_EQ(manager.GetMouseUsed(), c.mouseUsed);
        EXPECT_EQ(mouseTooltip, c.mouseTooltip);
        EXPECT_EQ(keyboardTooltip, c.keyboardTooltip);
        manager.RemoveGUIScript(script);
        GetImmediateGUIState().SetKeyboardControl(0);
    }
}
} // namespace
