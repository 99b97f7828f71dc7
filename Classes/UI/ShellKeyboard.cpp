#include "Classes/UI/ShellKeyboard.h"
#include "Classes/UI/KeyboardDelegate.h"

namespace
{
enum
{
    kPlatformAutocorrectionDefault = 0,
    kPlatformAutocorrectionNo = 1,
    kPlatformAppearanceDefault = 0,
    kPlatformAppearanceAlert = 1,
};
} // namespace

void ShellKeyboardSetParams(int keyboardType, int autocorrection, int multiline, int secure, int alert,
                            const char* text, const char* placeholder)
{
    KeyboardParams params;
    params.text = text;
    params.placeholder = placeholder != nullptr ? placeholder : "";
    // The engine's keyboard types are the platform's numbers; other values are the default keyboard.
    params.keyboardType = keyboardType >= 0 && keyboardType <= 7 ? keyboardType : 0;
    params.autocorrectionType = autocorrection ? kPlatformAutocorrectionDefault : kPlatformAutocorrectionNo;
    params.appearance = alert ? kPlatformAppearanceAlert : kPlatformAppearanceDefault;
    params.multiline = multiline != 0;
    params.secure = secure != 0;
    KeyboardDelegate::Instance()->SetKeyboardParams(params);
}

void ShellKeyboardShow()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Show();
}

void ShellKeyboardHide()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Hide();
}

void ShellKeyboardSetText(const char* text)
{
    KeyboardDelegate::Instance()->SetText(text != nullptr ? text : "");
}

std::string ShellKeyboardGetText()
{
    return KeyboardDelegate::Instance()->GetText();
}

bool ShellKeyboardIsActive()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->Active();
}

bool ShellKeyboardIsDone()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->Done();
}

bool ShellKeyboardWasCanceled()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->Canceled();
}

void ShellKeyboardSetInputHidden(int hidden)
{
    SetKeyboardInputHiddenRequest(hidden != 0);
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    if (keyboard != nullptr && keyboard->Active())
        keyboard->UpdateInputHidden();
}
