#pragma once
// The editing state of one text field: content, cursor and selection, scroll offset, with
// selection, deletion, replacement, copy and paste through the program-wide copy buffer.
// Indices count UTF-16 units, as the script API's strings do.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Event;
class GUIContent;
class GUIStyle;
class TouchScreenKeyboard;

// What a key press asks of a text field.
enum class TextEditingOperation : int32_t
{
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    MoveLineStart,
    MoveLineEnd,
    MoveTextStart,
    MoveTextEnd,
    MovePageUp,
    MovePageDown,
    MoveWordLeft,
    MoveWordRight,
    SelectLeft,
    SelectRight,
    SelectUp,
    SelectDown,
    SelectLineStart,
    SelectLineEnd,
    SelectTextStart,
    SelectTextEnd,
    SelectPageUp,
    SelectPageDown,
    SelectWordLeft,
    SelectWordRight,
    Delete,
    Backspace,
    DeleteWordForward,
    DeleteWordBack,
    Cut,
    Copy,
    Paste,
    SelectAll,
};

class TextEditor final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(TextEditor)
public:
    enum class DblClickSnapping : uint8_t
    {
        WORDS = 0,
        PARAGRAPHS = 1,
    };

    // An empty content, the style GUIStyle.none, no scroll and no alternative cursor.
    TextEditor();
    ~TextEditor() override;

    // Operations reading the text raise NullReferenceException when content or its text is null.
    void OnFocus();
    void SelectAll();
    // False when nothing is selected (after clamping both ends to the text).
    bool DeleteSelection();
    // Null raises ArgumentNullException (after the selection is deleted).
    void ReplaceSelection(const ScriptString& replace);
    // Nothing for an empty selection or a password field.
    void Copy();
    // False for an empty copy buffer; a single-line editor turns line breaks into blanks.
    bool Paste();

    // The operation the static key table binds to a key press (compared as key events
    // compare, so the caps-lock state does not matter); false for any other event.
    static bool FindKeyAction(const Ref<Event>& event, TextEditingOperation& operation);

    Ref<TouchScreenKeyboard> keyboardOnScreen;
    int32_t pos = 0;
    int32_t selectPos = 0;
    int32_t controlID = 0;
    Ref<GUIContent> content;
    Ref<GUIStyle> style;
    Rect position;
    bool multiline = false;
    bool hasHorizontalCursorPos = false;
    bool isPasswordField = false;
    bool m_HasFocus = false;
    Vector2 scrollOffset;
    bool m_TextHeightPotentiallyChanged = false;
    Vector2 graphicalCursorPos;
    Vector2 graphicalSelectCursorPos;
    bool m_MouseDragSelectsWholeWords = false;
    int32_t m_DblClickInitPos = 0;
    DblClickSnapping m_DblClickSnap = DblClickSnapping::WORDS;
    bool m_bJustSelected = false;
    int32_t m_iAltCursorPos = -1;
    ScriptString oldText;
    int32_t oldPos = 0;
    int32_t oldSelectPos = 0;

private:
    void ClearCursorPos();
    // Keeps the cursor inside the visible part of the field.
    void UpdateScrollOffset();
    static ScriptString ReplaceNewlinesWithSpaces(const ScriptString& value);
    ScriptString Text() const;
    void SetText(const ScriptString& text);
};
} // namespace OrvexEngine
