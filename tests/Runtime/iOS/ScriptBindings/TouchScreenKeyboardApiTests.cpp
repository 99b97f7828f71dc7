#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Classes/ShellState.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Platform/Host/HostKeyboard.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/HostTextInputView.h"
#include "Platform/Host/HostToolbar.h"
#include "Platform/Host/SystemVersion.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/iOS/KeyboardOnScreen.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "ScriptAPI/TouchScreenKeyboard.h"

namespace api = OrvexEngine;
using api::TouchScreenKeyboard;
using api::TouchScreenKeyboardType;

namespace
{
class NoKeyboardBackend : public HostKeyboardBackend
{
public:
    void StartTextInput(const HostRect&) override {}
    void StopTextInput() override {}
};

// The shell's keyboard behind a rendering view of 320 x 480 points.
class TouchScreenKeyboardApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CheckSystemVersion();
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
        TouchScreenKeyboard::set_hideInput(false);
        ShowPendingKeyboard();
        HideKeyboard();
        KeyboardDelegate::Release();
        GetHostKeyboard().Reset();
        SetShellRenderingView(nullptr);
        SetScreenHost(nullptr);
        GetHostStatusBar() = HostStatusBar();
        SetHostSystemVersion("");
        ResetShellState();
    }

    // The start of the next frame, where the shell shows a pending keyboard.
    void NextFrame() { ShowPendingKeyboard(); }
    KeyboardDelegate& Shell() { return *KeyboardDelegate::Existing(); }

    HostViewRef renderingView;
    NoKeyboardBackend backend;
    HeadlessScreenHost screen{640, 960, 326.0f};
};
} // namespace

TEST_F(TouchScreenKeyboardApiTest, OpenShowsAtTheNextFrameAndReturnEndsEditing)
{
    Ref<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Open("hi", TouchScreenKeyboardType::EmailAddress, true,
                                                                  false, false, false, "your mail");
    ASSERT_NE(nullptr, keyboard->m_Ptr);
    // Requested now, on screen from the next frame.
    EXPECT_TRUE(IsKeyboardShowPending());
    EXPECT_EQ(nullptr, GetHostKeyboard().GetFirstResponder());
    EXPECT_EQ("hi", keyboard->get_text().View());
    HostTextInputView& field = *Shell().GetTextField();
    EXPECT_EQ("your mail", field.GetPlaceholder());
    EXPECT_EQ(7, field.keyboardType);
    EXPECT_FALSE(field.secureTextEntry);

    NextFrame();
    EXPECT_FALSE(IsKeyboardShowPending());
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_EQ(&field, GetHostKeyboard().GetFirstResponder());
    EXPECT_FALSE(keyboard->get_done());
    GetHostKeyboard().InsertText(" there");
    EXPECT_EQ("hi there", keyboard->get_text().View());
    GetHostKeyboard().PressReturn();
    EXPECT_TRUE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_EQ("hi there", keyboard->get_text().View());
}

TEST_F(TouchScreenKeyboardApiTest, CancelGivesBackTheOpeningText)
{
    Ref<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Open("start", TouchScreenKeyboardType::Default, false,
                                                                  false, true);
    NextFrame();
    EXPECT_TRUE(Shell().GetTextField()->secureTextEntry);
    GetHostKeyboard().InsertText("ed");
    EXPECT_EQ("started", keyboard->get_text().View());
    ASSERT_TRUE(Shell().GetToolbar()->TapItem(HostBarItem::kCancel));
    EXPECT_TRUE(keyboard->get_done());
    EXPECT_TRUE(keyboard->get_wasCanceled());
    EXPECT_EQ("start", keyboard->get_text().View());
}

TEST_F(TouchScreenKeyboardApiTest, TextAndActiveAreSetThroughTheHandle)
{
    Ref<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Open("a", TouchScreenKeyboardType::Default, true, true,
                                                                  false);
    NextFrame();
    // A multi-line request edits in the text view.
    EXPECT_EQ(Shell().GetTextView().get(), GetHostKeyboard().GetFirstResponder());
    keyboard->set_text("replaced");
    EXPECT_EQ("replaced", Shell().GetText());
    EXPECT_EQ("replaced", keyboard->get_text().View());
    keyboard->set_active(false);
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_EQ(nullptr, GetHostKeyboard().GetFirstResponder());
    keyboard->set_active(true);
    EXPECT_TRUE(keyboard->get_active());

    // A second keyboard takes over the one platform keyboard with its own parameters.
    Ref<TouchScreenKeyboard> second = TouchScreenKeyboard::Open("b", TouchScreenKeyboardType::NumberPad, false, false,
                                                                false);
    NextFrame();
    EXPECT_EQ(Shell().GetTextField().get(), GetHostKeyboard().GetFirstResponder());
    EXPECT_EQ(4, Shell().GetTextField()->keyboardType);
    EXPECT_EQ("b", second->get_text().View());
    EXPECT_EQ("b", keyboard->get_text().View());
}

TEST_F(TouchScreenKeyboardApiTest, HideInputAppliesToTheShownKeyboard)
{
    Ref<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, false, false,
                                                                  false);
    NextFrame();
    EXPECT_FALSE(Shell().IsInputHidden());
    TouchScreenKeyboard::set_hideInput(true);
    EXPECT_TRUE(Shell().IsInputHidden());
    EXPECT_TRUE(Shell().GetToolbar()->IsHidden());
    TouchScreenKeyboard::set_hideInput(false);
    EXPECT_FALSE(Shell().IsInputHidden());
}

TEST_F(TouchScreenKeyboardApiTest, AHandleWithoutItsRecordReadsAsNoKeyboard)
{
    Ref<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Open("kept", TouchScreenKeyboardType::Default, false,
                                                                  false, false);
    NextFrame();
    ASSERT_TRUE(keyboard->get_active());
    auto* destroy = reinterpret_cast<void (*)(TouchScreenKeyboard*)>(
        ResolveInternalCall("OrvexEngine.TouchScreenKeyboard::Destroy()"));
    ASSERT_NE(nullptr, destroy);
    destroy(keyboard.Get());
    EXPECT_EQ(nullptr, keyboard->m_Ptr);
    // The platform keyboard stays; the handle no longer reaches it.
    EXPECT_TRUE(Shell().Active());
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    EXPECT_EQ("", keyboard->get_text().View());
    keyboard->set_text("ignored");
    keyboard->set_active(false);
    EXPECT_EQ("kept", Shell().GetText());
    EXPECT_TRUE(Shell().Active());
    destroy(keyboard.Get());
    destroy(nullptr);

    // A handle made without opening has no record either.
    Ref<TouchScreenKeyboard> bare = NewScriptObject<TouchScreenKeyboard>();
    EXPECT_FALSE(bare->get_active());
    EXPECT_EQ("", bare->get_text().View());
}
