#include "Runtime/iOS/KeyboardOnScreen.h"
#include "Classes/UI/ShellKeyboard.h"

namespace
{
bool gShowPending = false;
}

KeyboardOnScreen::KeyboardOnScreen(const std::string& text, uint32_t keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, const std::string& placeholder)
    : m_KeyboardType(keyboardType), m_Placeholder(placeholder), m_Autocorrection(autocorrection),
      m_Multiline(multiline), m_Secure(secure), m_Alert(alert)
{
    ShellKeyboardSetParams(int(keyboardType), autocorrection, multiline, secure, alert, text.c_str(),
                           m_Placeholder.c_str());
    SetKeyboardShowPending();
}

KeyboardOnScreen::~KeyboardOnScreen()
{
}

std::string KeyboardOnScreen::GetText() const
{
    return ShellKeyboardGetText();
}

void KeyboardOnScreen::SetText(const std::string& text)
{
    ShellKeyboardSetText(text.c_str());
}

bool KeyboardOnScreen::IsActive() const
{
    return ShellKeyboardIsActive();
}

void KeyboardOnScreen::SetActive(bool active)
{
    if (active)
        ShellKeyboardShow();
    else
        ShellKeyboardHide();
}

bool KeyboardOnScreen::IsDone() const
{
    return ShellKeyboardIsDone();
}

bool KeyboardOnScreen::WasCanceled() const
{
    return ShellKeyboardWasCanceled();
}

void KeyboardOnScreen::SetInputHidden(bool hidden)
{
    ShellKeyboardSetInputHidden(hidden ? 1 : 0);
}

void ShowPendingKeyboard()
{
    if (!gShowPending)
        return;
    ShellKeyboardShow();
    gShowPending = false;
}

void SetKeyboardShowPending()
{
    gShowPending = true;
}

bool IsKeyboardShowPending()
{
    return gShowPending;
}

void HideKeyboard()
{
    ShellKeyboardHide();
}

void TouchScreenKeyboard_InternalConstructorHelper(KeyboardOnScreen*& native, const KeyboardOnScreenArguments& arguments,
                                                  const std::string& text, const std::string& placeholder)
{
    // A keyboard constructed twice keeps one native object.
    delete native;
    native = new KeyboardOnScreen(text, arguments.keyboardType, arguments.autocorrection != 0, arguments.multiline != 0,
                                  arguments.secure != 0, arguments.alert != 0, placeholder);
}

void TouchScreenKeyboard_Destroy(KeyboardOnScreen*& native)
{
    delete native;
    native = nullptr;
}

std::string TouchScreenKeyboard_get_text(const KeyboardOnScreen* native)
{
    return native != nullptr ? native->GetText() : std::string();
}

void TouchScreenKeyboard_set_text(KeyboardOnScreen* native, const std::string& text)
{
    if (native != nullptr)
        native->SetText(text);
}

void TouchScreenKeyboard_set_hideInput(bool hidden)
{
    KeyboardOnScreen::SetInputHidden(hidden);
}

bool TouchScreenKeyboard_get_active(const KeyboardOnScreen* native)
{
    return native != nullptr && native->IsActive();
}

void TouchScreenKeyboard_set_active(KeyboardOnScreen* native, bool active)
{
    if (native != nullptr)
        native->SetActive(active);
}

bool TouchScreenKeyboard_get_done(const KeyboardOnScreen* native)
{
    return native != nullptr && native->IsDone();
}

bool TouchScreenKeyboard_get_wasCanceled(const KeyboardOnScreen* native)
{
    return native != nullptr && native->WasCanceled();
}
