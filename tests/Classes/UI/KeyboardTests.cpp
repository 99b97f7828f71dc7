#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Classes/Orvex/SystemVersion.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/ShellKeyboard.h"
#include "Platform/Host/HostKeyboard.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/HostTextInputView.h"
#include "Platform/Host/HostTouch.h"
#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/iOS/KeyboardOnScreen.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class RecordingKeyboardBackend : public HostKeyboardBackend
{
public:
    void StartTextInput(const HostRect&) override { ++starts; }
    void StopTextInput() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HostRect frame;
        frame.width = 320.0f;
        frame.height = 480.0f;
        renderingView = std::make_shared<HostView>(frame);
        SetShellRenderingView(renderingView);
        GetHostKeyboard().SetWindowSize(320.0f, 480.0f);
        GetHostKeyboard().SetBackend(&backend);
        SetScreenHost(&screen);
    }
    void TearDown() override
    {
        TouchScreenKeyboard_Destroy(native);
        KeyboardDelegate::Release();
        ShowPendingKeyboard();
        GetHostKeyboard().Reset();
        SetShellRenderingView(nullptr);
        SetScreenHost(nullptr);
        GetHostStatusBar() = HostStatusBar();
        ResetShellSystemVersion();
        ReleaseTouchInput();
    }

    void Open(uint32_t type, bool multiline, const std::string& text = "hi", const std::string& placeholder = "name")
    {
        KeyboardOnScreenArguments arguments = {type, 1, multiline ? 1u : 0u, 0, 0};
        TouchScreenKeyboard_InternalConstructorHelper(native, arguments, text, placeholder);
    }
    KeyboardDelegate& Keyboard() { return *KeyboardDelegate::Existing(); }

    HostViewRef renderingView;
    RecordingKeyboardBackend backend;
    HeadlessScreenHost screen{640, 960, 326.0f};
    KeyboardOnScreen* native = nullptr;
};
} // namespace

TEST_F(KeyboardTest, SingleLineEditShownAtTheNextRepaintAndEndedWithReturn)
{
    Open(0, false);
    // Opening hands the request over; the keyboard comes up at the repaint.
    EXPECT_EQ(nullptr, GetHostKeyboard().GetFirstResponder());
    EXPECT_TRUE(IsKeyboardShowPending());
    HostTextInputView& field = *Keyboard().GetTextField();
    EXPECT_EQ("hi", field.GetText());
    EXPECT_EQ("name", field.GetPlaceholder());
    EXPECT_EQ(0, field.autocorrectionType);
    EXPECT_EQ(Keyboard().GetToolbar(), Keyboard().GetTextView()->inputAccessoryView);

    ShowPendingKeyboard();
    EXPECT_FALSE(IsKeyboardShowPending());
    EXPECT_EQ(&field, GetHostKeyboard().GetFirstResponder());
    EXPECT_EQ(1, backend.starts);
    EXPECT_TRUE(TouchScreenKeyboard_get_active(native));
    // Above the keyboard (216 points high at the bottom of 480), the toolbar of 48 points.
    const HostRect toolbar = Keyboard().GetToolbar()->GetFrame();
    EXPECT_FLOAT_EQ(264.0f - 48.0f, toolbar.y);
    EXPECT_FLOAT_EQ(320.0f, toolbar.width);
    EXPECT_FLOAT_EQ(48.0f, toolbar.height);
    EXPECT_FLOAT_EQ(320.0f - 154.0f, field.GetFrame().width);
    EXPECT_FALSE(Keyboard().GetToolbar()->IsHidden());
    EXPECT_EQ(renderingView.get(), Keyboard().GetToolbar()->GetSuperview());
    const HostRect area = Keyboard().QueryArea();
    EXPECT_FLOAT_EQ(216.0f, area.y);
    EXPECT_FLOAT_EQ(264.0f, area.height);

    GetHostKeyboard().InsertText(" there\n");
    EXPECT_EQ("hi there", TouchScreenKeyboard_get_text(native));
    GetHostKeyboard().PressReturn();
    EXPECT_TRUE(TouchScreenKeyboard_get_done(native));
    EXPECT_FALSE(TouchScreenKeyboard_get_wasCanceled(native));
    EXPECT_FALSE(TouchScreenKeyboard_get_active(native));
    EXPECT_EQ("hi there", TouchScreenKeyboard_get_text(native));
    EXPECT_EQ(nullptr, GetHostKeyboard().GetFirstResponder());
    EXPECT_EQ(1, backend.stops);
    EXPECT_EQ(nullptr, Keyboard().GetToolbar()->GetSuperview());
}

TEST_F(KeyboardTest, CancelAfterTypingGivesTheInitialText)
{
    Open(0, false, "start");
    ShowPendingKeyboard();
    GetHostKeyboard().DeleteBackward();
    GetHostKeyboard().InsertText("ed");
    EXPECT_EQ("stared", TouchScreenKeyboard_get_text(native));
    ASSERT_TRUE(Keyboard().GetToolbar()->TapItem(HostBarItem::kCancel));
    EXPECT_EQ("start", TouchScreenKeyboard_get_text(native));
    EXPECT_TRUE(TouchScreenKeyboard_get_done(native));
    EXPECT_TRUE(TouchScreenKeyboard_get_wasCanceled(native));
}

TEST_F(KeyboardTest, HiddenInputOnlyForKeyboardsWithoutAPad)
{
    const struct
    {
        uint32_t type;
        bool hidden;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {7, true}};
    TouchScreenKeyboard_set_hideInput(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Open(c.type, false);
        ShowPendingKeyboard();
        EXPECT_EQ(c.hidden, Keyboard().IsInputHidden());
        EXPECT_EQ(c.hidden, Keyboard().GetToolbar()->IsHidden());
        EXPECT_EQ(c.hidden, Keyboard().GetTextField()->IsHidden());
        EXPECT_EQ(c.hidden ? HostTextInputView::kReturnKeyDone : HostTextInputView::kReturnKeyDefault,
                  Keyboard().GetTextField()->returnKeyType);
    }
    // Applied at once while a keyboard is active.
    TouchScreenKeyboard_set_hideInput(false);
    EXPECT_FALSE(Keyboard().IsInputHidden());
    EXPECT_FALSE(Keyboard().GetToolbar()->IsHidden());
}

TEST_F(KeyboardTest, KeyboardMovedBelowTheViewCountsAsHidden)
{
    Open(0, false);
    ShowPendingKeyboard();
    HostRect below;
    below.y = 480.0f;
    below.width = 320.0f;
    below.height = 216.0f;
    GetHostKeyboard().MoveFrame(below);
    const HostRect area = Keyboard().QueryArea();
    EXPECT_EQ(0.0f, area.width);
    EXPECT_EQ(0.0f, area.height);
    EXPECT_TRUE(Keyboard().GetToolbar()->IsHidden());
    // The field still holds the focus only in multi-line mode; the toolbar never does.
    EXPECT_FALSE(Keyboard().Active());
}

TEST_F(KeyboardTest, MultiLineViewHeightFollowsTheScreenDensity)
{
    Open(0, true);
    ShowPendingKeyboard();
    EXPECT_EQ(Keyboard().GetTextView().get(), GetHostKeyboard().GetFirstResponder());
    EXPECT_FLOAT_EQ(75.0f, Keyboard().GetTextView()->GetFrame().height);
    EXPECT_FLOAT_EQ(264.0f - 48.0f, Keyboard().GetTextView()->GetFrame().y);
    GetHostKeyboard().PressReturn();
    EXPECT_EQ("hi\n", TouchScreenKeyboard_get_text(native));
    EXPECT_FALSE(TouchScreenKeyboard_get_done(native));

    HeadlessScreenHost lowDensity(640, 960, 163.0f);
    SetScreenHost(&lowDensity);
    Open(0, true);
    ShowPendingKeyboard();
    EXPECT_FLOAT_EQ(100.0f, Keyboard().GetTextView()->GetFrame().height);
    SetScreenHost(&screen);
}

TEST_F(KeyboardTest, StatusBarRaisesTheToolbar)
{
    GetHostStatusBar().hidden = false;
    GetHostStatusBar().shownHeight = 20.7f;
    Open(0, false);
    ShowPendingKeyboard();
    EXPECT_FLOAT_EQ(264.0f - 48.0f - 20.0f, Keyboard().GetToolbar()->GetFrame().y);
}

TEST_F(KeyboardTest, OpeningASecondKeyboardHidesTheFirst)
{
    Open(0, false, "first");
    ShowPendingKeyboard();
    EXPECT_EQ(Keyboard().GetTextField().get(), GetHostKeyboard().GetFirstResponder());
    Open(0, true, "second");
    EXPECT_EQ(nullptr, GetHostKeyboard().GetFirstResponder());
    EXPECT_EQ(nullptr, Keyboard().GetToolbar()->GetSuperview());
    EXPECT_FALSE(TouchScreenKeyboard_get_done(native));
    ShowPendingKeyboard();
    EXPECT_EQ(Keyboard().GetTextView().get(), GetHostKeyboard().GetFirstResponder());
    EXPECT_EQ("second", TouchScreenKeyboard_get_text(native));
}

TEST_F(KeyboardTest, TextSetOnSystemSevenReplacesTheWholeText)
{
    SetShellSystemVersion(7, 1);
    Open(0, false, "old text");
    ShowPendingKeyboard();
    TouchScreenKeyboard_set_text(native, "new");
    EXPECT_EQ("new", TouchScreenKeyboard_get_text(native));
    HostTextInputView& field = *Keyboard().GetTextField();
    EXPECT_EQ(3u, field.GetSelectionStart());
    EXPECT_EQ(3u, field.GetSelectionEnd());
}

TEST_F(KeyboardTest, RotationTakesTheKeyboardDownAndBackUp)
{
    Open(0, false);
    ShowPendingKeyboard();
    KeyboardDelegate::StartReorientation();
    EXPECT_EQ(nullptr, GetHostKeyboard().GetFirstResponder());
    KeyboardDelegate::FinishReorientation();
    EXPECT_EQ(Keyboard().GetTextField().get(), GetHostKeyboard().GetFirstResponder());
    EXPECT_FALSE(TouchScreenKeyboard_get_done(native));
}

TEST_F(KeyboardTest, EngineObjectsWithoutANativeKeyboardAskNothing)
{
    // No keyboard ever made: queries answer false and commands do nothing.
    EXPECT_FALSE(ShellKeyboardIsActive());
    EXPECT_FALSE(ShellKeyboardIsDone());
    EXPECT_FALSE(ShellKeyboardWasCanceled());
    ShellKeyboardShow();
    ShellKeyboardHide();
    EXPECT_EQ(nullptr, KeyboardDelegate::Existing());
    // The input-hidden request reaches the shell all the same, for the next keyboard.
    TouchScreenKeyboard_set_hideInput(true);
    Open(0, false);
    EXPECT_TRUE(Keyboard().IsInputHidden());

    TouchScreenKeyboard_Destroy(native);
    EXPECT_EQ(nullptr, native);
    EXPECT_EQ("", TouchScreenKeyboard_get_text(native));
    TouchScreenKeyboard_set_active(native, true);
    ShowPendingKeyboard();
    TouchScreenKeyboard_set_active(native, true);
    EXPECT_FALSE(TouchScreenKeyboard_get_active(native));
    EXPECT_FALSE(TouchScreenKeyboard_get_done(native));
}

TEST_F(KeyboardTest, LoadingALevelHidesAnOpenKeyboard)
{
    Open(0, false);
    ShowPendingKeyboard();
    HideKeyboard();
    EXPECT_TRUE(TouchScreenKeyboard_get_done(native));
    EXPECT_EQ(nullptr, GetHostKeyboard().GetFirstResponder());
    // Shown again by the script.
    TouchScreenKeyboard_set_active(native, true);
    EXPECT_EQ(Keyboard().GetTextField().get(), GetHostKeyboard().GetFirstResponder());
}

TEST_F(KeyboardTest, TouchesOnTheToolbarNeverReachTheGame)
{
    KeyboardDelegate::Initialize();
    LogCapture log;
    KeyboardDelegate::Initialize();
    EXPECT_TRUE(log.Contains("Assertion failed: [KeyboardDelegate Initialize] called after creating keyboard"));
    HostTouchRef touch = std::make_shared<HostTouch>(Keyboard().GetToolbar(), HostPoint(), 1.0);
    ResetInputState();
    ProcessTouches({touch}, {touch});
    UpdateInputForFrame();
    EXPECT_EQ(0u, GetFrameTouchCount());
}

TEST(ShellKeyboardTest, AutocorrectionAndAlertMapToPlatformValues)
{
    const struct
    {
        int autocorrection, alert;
        int platformAutocorrection, appearance;
    } cases[] = {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 1, 1}, {1, 1, 0, 1}};
    for (const auto& c : cases)
    {
        ShellKeyboardSetParams(7, c.autocorrection, 0, 1, c.alert, nullptr, nullptr);
        const HostTextInputView& field = *KeyboardDelegate::Existing()->GetTextField();
        EXPECT_EQ(c.platformAutocorrection, field.autocorrectionType);
        EXPECT_EQ(c.appearance, field.keyboardAppearance);
        EXPECT_EQ(7, field.keyboardType);
        EXPECT_TRUE(field.secureTextEntry);
        EXPECT_EQ("", field.GetText());
    }
    // A type outside the table is the default keyboard.
    ShellKeyboardSetParams(12, 0, 0, 0, 0, "x", "");
    EXPECT_EQ(0, KeyboardDelegate::Existing()->GetTextField()->keyboardType);
    KeyboardDelegate::Release();
    ReleaseTouchInput();
    GetHostKeyboard().Reset();
}
