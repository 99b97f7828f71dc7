#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/Core/Utilities/CopyBuffer.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/KeyCode.h"
#include "ScriptAPI/TextEditor.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace TextEditorTestsFile
{
namespace
{
using namespace OrvexEngine;

class TextEditorTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_CreatedManager = GetGUIBehaviourManagerPtr() == nullptr;
        if (m_CreatedManager)
            InitGUIManager();
        m_Buffer = GUIUtility::get_systemCopyBuffer();
        editor = NewScriptObject<TextEditor>();
    }
    void TearDown() override
    {
        editor = Ref<TextEditor>();
        GUIUtility::set_systemCopyBuffer(m_Buffer);
        ScriptHostTest::TearDown();
        if (m_CreatedManager)
            CleanupGUIManager();
    }
    std::string Text() const { return std::string(editor->content->get_text().View()); }
    void Edit(const char* text, int32_t pos, int32_t selectPos)
    {
        editor->content->set_text(ScriptString(text));
        editor->pos = pos;
        editor->selectPos = selectPos;
    }

    Ref<TextEditor> editor;

private:
    bool m_CreatedManager = false;
    ScriptString m_Buffer;
};

TEST_F(TextEditorTest, DeleteSelectionTable)
{
    struct Row
    {
        int32_t pos, selectPos;
        bool deleted;
        const char* text;
        int32_t after;
    };
    const Row rows[] = {
        {1, 3, true, "ade", 1},    // the second and third characters go
        {3, 1, true, "ade", 1},    // either order
        {9, 7, false, "abcde", 5}, // both clamp to the end: nothing selected
        {9, 2, true, "ab", 2},     // one end clamps
        {2, 2, false, "abcde", 2},
    };
    for (const Row& row : rows)
    {
        Edit("abcde", row.pos, row.selectPos);
        EXPECT_EQ(editor->DeleteSelection(), row.deleted) << row.pos << "," << row.selectPos;
        EXPECT_EQ(Text(), row.text) << row.pos << "," << row.selectPos;
        EXPECT_EQ(editor->pos, row.after);
        EXPECT_EQ(editor->selectPos, row.after);
    }
}

TEST_F(TextEditorTest, ReplaceSelectionInsertsAtTheCursorCountingUtf16Units)
{
    // "é" is one UTF-16 unit in two bytes: indices count units, not bytes.
    Edit("h\xC3\xA9llo", 1, 2);
    editor->ReplaceSelection(ScriptString("EE"));
    EXPECT_EQ(Text(), "hEEllo");
    EXPECT_EQ(editor->pos, 3);
    EXPECT_EQ(editor->selectPos, 3);
    EXPECT_TRUE(editor->m_TextHeightPotentiallyChanged);
    EXPECT_THROW(editor->ReplaceSelection(ScriptString()), ArgumentNullException);
}

TEST_F(TextEditorTest, PasteIntoASingleLineEditorTurnsLineBreaksIntoBlanks)
{
    GUIUtility::set_systemCopyBuffer(ScriptString("a\r\nb\nc"));
    Edit("", 0, 0);
    EXPECT_TRUE(editor->Paste());
    EXPECT_EQ(Text(), "a b c");
    editor->multiline = true;
    Edit("", 0, 0);
    EXPECT_TRUE(editor->Paste());
    EXPECT_EQ(Text(), "a\r\nb\nc");
    GUIUtility::set_systemCopyBuffer(ScriptString(""));
    EXPECT_FALSE(editor->Paste());
}

TEST_F(TextEditorTest, TheScriptCopyBufferIsTheEnginesOwn)
{
    SetSystemCopyBuffer("from the engine");
    EXPECT_EQ(std::string(GUIUtility::get_systemCopyBuffer().View()), "from the engine");
    const std::string withNul("a\0b", 3);
    GUIUtility::set_systemCopyBuffer(ScriptString(withNul.data(), withNul.size()));
    EXPECT_EQ(GetSystemCopyBuffer(), withNul);
}

TEST_F(TextEditorTest, CopyTakesTheSelectionUnlessItIsAPassword)
{
    GUIUtility::set_systemCopyBuffer(ScriptString("before"));
    Edit("abcde", 3, 1);
    editor->isPasswordField = true;
    editor->Copy();
    EXPECT_EQ(std::string(GUIUtility::get_systemCopyBuffer().View()), "before");
    editor->isPasswordField = false;
    editor->Copy();
    EXPECT_EQ(std::string(GUIUtility::get_systemCopyBuffer().View()), "bc");
}

TEST_F(TextEditorTest, FocusSelectsAllOnOneLineAndNothingOnMany)
{
    Edit("abc", 2, 2);
    editor->OnFocus();
    EXPECT_EQ(editor->pos, 0);
    EXPECT_EQ(editor->selectPos, 3);
    EXPECT_TRUE(editor->m_HasFocus);
    editor->multiline = true;
    editor->OnFocus();
    EXPECT_EQ(editor->selectPos, 0);
    editor->content->set_text(ScriptString());
    EXPECT_THROW(editor->SelectAll(), NullReferenceException);
}

TEST_F(TextEditorTest, ATextNarrowerThanTheFieldKeepsNoHorizontalScroll)
{
    editor->position = Rect(0.0f, 0.0f, 400.0f, 30.0f);
    editor->scrollOffset = Vector2(25.0f, 0.0f);
    Edit("", 0, 0);
    editor->ReplaceSelection(ScriptString("ab"));
    EXPECT_EQ(editor->scrollOffset.x, 0.0f);
    EXPECT_EQ(editor->scrollOffset.y, 0.0f);
}
TEST_F(TextEditorTest, TheKeyTableBindsKeyPressesToEditingOperations)
{
    using Op = TextEditingOperation;
    constexpr int32_t shift = 1, control = 2, alt = 4, command = 8, capsLock = 32;
    struct Row
    {
        int32_t type;
        KeyCode key;
        int32_t modifiers;
        bool bound;
        Op operation;
    };
    const Row rows[] = {
        {GUIEvent::KeyDown, KeyCode::LeftArrow, 0, true, Op::MoveLeft},
        {GUIEvent::KeyDown, KeyCode::LeftArrow, capsLock, true, Op::MoveLeft},
        {GUIEvent::KeyDown, KeyCode::LeftArrow, shift, true, Op::SelectLeft},
        {GUIEvent::KeyDown, KeyCode::RightArrow, alt | shift, true, Op::SelectWordRight},
        {GUIEvent::KeyDown, KeyCode::RightArrow, control, true, Op::MoveWordRight},
        {GUIEvent::KeyDown, KeyCode::UpArrow, command, true, Op::MoveTextStart},
        {GUIEvent::KeyDown, KeyCode::Home, 0, true, Op::MoveLineStart},
        {GUIEvent::KeyDown, KeyCode::End, control | shift, true, Op::SelectTextEnd},
        {GUIEvent::KeyDown, KeyCode::Backspace, 0, true, Op::Backspace},
        {GUIEvent::KeyDown, KeyCode::Backspace, alt, true, Op::DeleteWordBack},
        {GUIEvent::KeyDown, KeyCode::Delete, 0, true, Op::Delete},
        {GUIEvent::KeyDown, KeyCode::C, command, true, Op::Copy},
        {GUIEvent::KeyDown, KeyCode::V, control | capsLock, true, Op::Paste},
        {GUIEvent::KeyDown, KeyCode::A, command, true, Op::SelectAll},
        {GUIEvent::KeyDown, KeyCode::X, control, true, Op::Cut},
        // A plain letter types; the key going up, a mouse press or a repaint edit nothing.
        {GUIEvent::KeyDown, KeyCode::C, 0, false, Op::MoveLeft},
        {GUIEvent::KeyDown, KeyCode::LeftArrow, control | alt, false, Op::MoveLeft},
        {GUIEvent::KeyUp, KeyCode::LeftArrow, 0, false, Op::MoveLeft},
        {GUIEvent::MouseDown, KeyCode::LeftArrow, 0, false, Op::MoveLeft},
        {GUIEvent::Repaint, KeyCode::None, 0, false, Op::MoveLeft},
    };
    for (const Row& row : rows)
    {
        Ref<Event> event = NewScriptObject<Event>();
        event->m_Ptr->type = row.type;
        event->m_Ptr->keyCode = uint16_t(row.key);
        event->m_Ptr->modifiers = row.modifiers;
        TextEditingOperation operation = Op::Paste;
        const bool bound = TextEditor::FindKeyAction(event, operation);
        EXPECT_EQ(bound, row.bound) << int(row.key) << " " << row.modifiers << " type " << row.type;
        if (row.bound)
        {
            EXPECT_EQ(operation, row.operation) << int(row.key) << " " << row.modifiers;
        }
    }
    TextEditingOperation untouched = Op::Cut;
    EXPECT_FALSE(TextEditor::FindKeyAction(Ref<Event>(), untouched));
    EXPECT_EQ(untouched, Op::Cut);
}
} // namespace
} // namespace TextEditorTestsFile
