#include "ScriptAPI/TextEditor.h"
#include <algorithm>
#include <string>
#include <unordered_map>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/KeyCode.h"
#include "ScriptAPI/TouchScreenKeyboard.h"

namespace OrvexEngine
{
namespace
{
using Op = TextEditingOperation;

constexpr int32_t kShift = int32_t(EventModifiers::Shift);
constexpr int32_t kControl = int32_t(EventModifiers::Control);
constexpr int32_t kAlt = int32_t(EventModifiers::Alt);
constexpr int32_t kCommand = int32_t(EventModifiers::Command);
constexpr int32_t kCapsLock = int32_t(EventModifiers::CapsLock);

struct KeyBinding
{
    KeyCode key;
    int32_t modifiers;
    TextEditingOperation operation;
};

// Control for other keyboards; command and alt for the platform's own, as its text fields do.
constexpr KeyBinding kKeyBindings[] = {
    {KeyCode::LeftArrow, 0, Op::MoveLeft},
    {KeyCode::RightArrow, 0, Op::MoveRight},
    {KeyCode::UpArrow, 0, Op::MoveUp},
    {KeyCode::DownArrow, 0, Op::MoveDown},
    {KeyCode::LeftArrow, kShift, Op::SelectLeft},
    {KeyCode::RightArrow, kShift, Op::SelectRight},
    {KeyCode::UpArrow, kShift, Op::SelectUp},
    {KeyCode::DownArrow, kShift, Op::SelectDown},
    {KeyCode::Home, 0, Op::MoveLineStart},
    {KeyCode::End, 0, Op::MoveLineEnd},
    {KeyCode::Home, kShift, Op::SelectLineStart},
    {KeyCode::End, kShift, Op::SelectLineEnd},
    {KeyCode::PageUp, 0, Op::MovePageUp},
    {KeyCode::PageDown, 0, Op::MovePageDown},
    {KeyCode::PageUp, kShift, Op::SelectPageUp},
    {KeyCode::PageDown, kShift, Op::SelectPageDown},
    {KeyCode::Delete, 0, Op::Delete},
    {KeyCode::Backspace, 0, Op::Backspace},
    {KeyCode::Backspace, kShift, Op::Backspace},

    {KeyCode::Home, kControl, Op::MoveTextStart},
    {KeyCode::End, kControl, Op::MoveTextEnd},
    {KeyCode::Home, kControl | kShift, Op::SelectTextStart},
    {KeyCode::End, kControl | kShift, Op::SelectTextEnd},
    {KeyCode::LeftArrow, kControl, Op::MoveWordLeft},
    {KeyCode::RightArrow, kControl, Op::MoveWordRight},
    {KeyCode::LeftArrow, kControl | kShift, Op::SelectWordLeft},
    {KeyCode::RightArrow, kControl | kShift, Op::SelectWordRight},
    {KeyCode::Backspace, kControl, Op::DeleteWordBack},
    {KeyCode::Delete, kControl, Op::DeleteWordForward},
    {KeyCode::A, kControl, Op::SelectAll},
    {KeyCode::X, kControl, Op::Cut},
    {KeyCode::C, kControl, Op::Copy},
    {KeyCode::V, kControl, Op::Paste},

    {KeyCode::LeftArrow, kCommand, Op::MoveLineStart},
    {KeyCode::RightArrow, kCommand, Op::MoveLineEnd},
    {KeyCode::UpArrow, kCommand, Op::MoveTextStart},
    {KeyCode::DownArrow, kCommand, Op::MoveTextEnd},
    {KeyCode::LeftArrow, kCommand | kShift, Op::SelectLineStart},
    {KeyCode::RightArrow, kCommand | kShift, Op::SelectLineEnd},
    {KeyCode::UpArrow, kCommand | kShift, Op::SelectTextStart},
    {KeyCode::DownArrow, kCommand | kShift, Op::SelectTextEnd},
    {KeyCode::LeftArrow, kAlt, Op::MoveWordLeft},
    {KeyCode::RightArrow, kAlt, Op::MoveWordRight},
    {KeyCode::LeftArrow, kAlt | kShift, Op::SelectWordLeft},
    {KeyCode::RightArrow, kAlt | kShift, Op::SelectWordRight},
    {KeyCode::Backspace, kAlt, Op::DeleteWordBack},
    {KeyCode::Delete, kAlt, Op::DeleteWordForward},
    {KeyCode::A, kCommand, Op::SelectAll},
    {KeyCode::X, kCommand, Op::Cut},
    {KeyCode::C, kCommand, Op::Copy},
    {KeyCode::V, kCommand, Op::Paste},
};

// A key press as key events compare: the key code and the modifiers but caps lock.
uint32_t KeyPressKey(int32_t keyCode, int32_t modifiers)
{
    return (uint32_t(uint16_t(keyCode)) << 16) | uint32_t(modifiers & ~kCapsLock & 0xFFFF);
}

const std::unordered_map<uint32_t, TextEditingOperation>& KeyActions()
{
    static const std::unordered_map<uint32_t, TextEditingOperation> s_Keyactions = [] {
        std::unordered_map<uint32_t, TextEditingOperation> table;
        for (const KeyBinding& binding : kKeyBindings)
            table.emplace(KeyPressKey(int32_t(binding.key), binding.modifiers), binding.operation);
        return table;
    }();
    return s_Keyactions;
}
} // namespace

bool TextEditor::FindKeyAction(const Ref<Event>& event, TextEditingOperation& operation)
{
    if (!event || event->get_type() != EventType::KeyDown)
        return false;
    const auto& table = KeyActions();
    const auto found = table.find(KeyPressKey(event->get_keyCode(), int32_t(event->get_modifiers())));
    if (found == table.end())
        return false;
    operation = found->second;
    return true;
}

TextEditor::TextEditor() : content(NewScriptObject<GUIContent>()), style(GUIStyle::get_none()) {}

TextEditor::~TextEditor() = default;

ScriptString TextEditor::Text() const
{
    if (!content || content->get_text().IsNull())
        throw NullReferenceException("The text editor has no text.");
    return content->get_text();
}

void TextEditor::SetText(const ScriptString& text)
{
    content->set_text(text);
}

void TextEditor::ClearCursorPos()
{
    hasHorizontalCursorPos = false;
    m_iAltCursorPos = -1;
}

void TextEditor::OnFocus()
{
    if (multiline)
        pos = selectPos = 0;
    else
        SelectAll();
    m_HasFocus = true;
}

void TextEditor::SelectAll()
{
    const int32_t length = Text().Utf16Length();
    pos = 0;
    selectPos = length;
    ClearCursorPos();
}

bool TextEditor::DeleteSelection()
{
    const ScriptString text = Text();
    const int32_t length = text.Utf16Length();
    pos = std::min(pos, length);
    selectPos = std::min(selectPos, length);
    if (pos == selectPos)
        return false;
    const int32_t from = std::min(pos, selectPos);
    const int32_t to = std::max(pos, selectPos);
    SetText(text.Utf16Substring(0, from) + text.Utf16Substring(to, length - to));
    pos = selectPos = from;
    ClearCursorPos();
    return true;
}

void TextEditor::ReplaceSelection(const ScriptString& replace)
{
    DeleteSelection();
    if (replace.IsNull())
        throw ArgumentNullException("Value cannot be null.\nParameter name: value");
    const ScriptString text = Text();
    SetText(text.Utf16Substring(0, pos) + replace + text.Utf16Substring(pos, text.Utf16Length() - pos));
    pos = selectPos = pos + replace.Utf16Length();
    ClearCursorPos();
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = true;
}

void TextEditor::UpdateScrollOffset()
{
    graphicalCursorPos =
        style->GetCursorPixelPosition(Rect(0.0f, 0.0f, position.m_Width, position.m_Height), content, pos);
    Ref<RectOffset> padding = style->get_padding();
    const Rect r = padding->Remove(position);
    const Vector2 contentSize(style->CalcSize(content).x, style->CalcHeight(content, position.m_Width));
    const float left = float(padding->get_left());
    const float top = float(padding->get_top());
    const float bottom = float(padding->get_bottom());

    // The horizontal test compares with the whole field, the vertical one with the padded height.
    if (contentSize.x < position.m_Width)
    {
        scrollOffset.x = 0.0f;
    }
    else
    {
        if (graphicalCursorPos.x + 1.0f > scrollOffset.x + r.m_Width)
            scrollOffset.x = graphicalCursorPos.x - r.m_Width;
        if (graphicalCursorPos.x < scrollOffset.x + left)
            scrollOffset.x = graphicalCursorPos.x - left;
    }
    const float lineHeight = style->get_lineHeight();
    if (contentSize.y < r.m_Height)
    {
        scrollOffset.y = 0.0f;
    }
    else
    {
        if (graphicalCursorPos.y + lineHeight > scrollOffset.y + r.m_Height + top)
            scrollOffset.y = graphicalCursorPos.y - r.m_Height - top + lineHeight;
        if (graphicalCursorPos.y < scrollOffset.y + top)
            scrollOffset.y = graphicalCursorPos.y - top;
        if (scrollOffset.y > 0.0f && contentSize.y - scrollOffset.y < r.m_Height)
            scrollOffset.y = contentSize.y - r.m_Height - top - bottom;
    }
    scrollOffset.y = std::max(0.0f, scrollOffset.y);
}

void TextEditor::Copy()
{
    if (pos == selectPos || isPasswordField)
        return;
    const ScriptString text = Text();
    GUIUtility::set_systemCopyBuffer(text.Utf16Substring(std::min(pos, selectPos), std::abs(pos - selectPos)));
}

ScriptString TextEditor::ReplaceNewlinesWithSpaces(const ScriptString& value)
{
    // A carriage return and line feed pair becomes one blank, any other break one blank each.
    const std::string_view text = value.View();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out.push_back(c == '\r' || c == '\n' ? ' ' : c);
    }
    return ScriptString(out.c_str(), out.size());
}

bool TextEditor::Paste()
{
    ScriptString text = GUIUtility::get_systemCopyBuffer();
    if (text.IsNullOrEmpty())
        return false;
    if (!multiline)
        text = ReplaceNewlinesWithSpaces(text);
    ReplaceSelection(text);
    return true;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::TextEditor, "OrvexEngine.dll", "OrvexEngine", "TextEditor", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnFocus);
    ORVEX_METHOD(SelectAll);
    ORVEX_METHOD(DeleteSelection);
    ORVEX_METHOD(ReplaceSelection);
    ORVEX_METHOD(Copy);
    ORVEX_METHOD(Paste);
}
