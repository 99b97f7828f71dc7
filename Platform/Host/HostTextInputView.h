#pragma once
// A view that edits text with the system keyboard: the single-line field or the multi-line
// text view of the platform, with the keyboard traits the keyboard reads when the view
// takes the focus. The text is UTF-8.
#include <functional>
#include <string>
#include "Platform/Host/HostView.h"

class HostTextInputView : public HostView
{
public:
    enum
    {
        kReturnKeyDefault = 0,
        kReturnKeyDone = 9,
    };

    HostTextInputView(const HostRect& frame, bool multiline);

    bool IsMultiline() const { return m_Multiline; }
    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    const std::string& GetPlaceholder() const { return m_Placeholder; }
    void SetPlaceholder(const std::string& text) { m_Placeholder = text; }

    // The selection, in bytes of the text; the end is past the last selected byte.
    void SelectAll();
    size_t GetSelectionStart() const { return m_SelectionStart; }
    size_t GetSelectionEnd() const { return m_SelectionEnd; }
    // Replaces the selection and puts the caret after the new text.
    void InsertText(const std::string& text);
    // Removes the selection, or the character before the caret.
    void DeleteBackward();

    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    bool secureTextEntry = false;
    int returnKeyType = kReturnKeyDefault;
    float fontSize = 0.0f;
    // Border style and clear-button mode of the single-line field.
    int borderStyle = 0;
    int clearButtonMode = 0;
    // Shown with the keyboard above it.
    HostViewRef inputAccessoryView;
    // The return key of a single-line field; multi-line views take it as a line break.
    std::function<bool()> onShouldReturn;

private:
    bool m_Multiline;
    std::string m_Text;
    std::string m_Placeholder;
    size_t m_SelectionStart = 0;
    size_t m_SelectionEnd = 0;
};
