#pragma once
// The engine's native object behind one script keyboard. It records the request and hands
// every question and command to the shell's single keyboard; opening is deferred, so the
// keyboard shows at the next repaint of the frame timer. Main thread only.
#include <cstdint>
#include <string>

// The opening arguments as the scripting API passes them; any non-zero flag is 1.
struct KeyboardOnScreenArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

class KeyboardOnScreen
{
public:
    // Hands the request to the shell and marks the show pending.
    KeyboardOnScreen(const std::string& text, uint32_t keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const std::string& placeholder);
    ~KeyboardOnScreen();

    std::string GetText() const;
    void SetText(const std::string& text);
    bool IsActive() const;
    void SetActive(bool active);
    bool IsDone() const;
    bool WasCanceled() const;
    static void SetInputHidden(bool hidden);

    uint32_t GetKeyboardType() const { return m_KeyboardType; }
    const std::string& GetPlaceholder() const { return m_Placeholder; }
    bool GetAutocorrection() const { return m_Autocorrection; }
    bool GetMultiline() const { return m_Multiline; }
    bool GetSecure() const { return m_Secure; }
    bool GetAlert() const { return m_Alert; }

private:
    uint32_t m_KeyboardType;
    std::string m_Placeholder;
    bool m_Autocorrection;
    bool m_Multiline;
    bool m_Secure;
    bool m_Alert;
};

// Once per tick of the frame timer, in the repaint: shows a keyboard whose opening is pending.
void ShowPendingKeyboard();
void SetKeyboardShowPending();
bool IsKeyboardShowPending();
// At the start of every level load.
void HideKeyboard();

// The internal calls of the script keyboard, over the managed object's native-pointer field
// (null when the keyboard has none).
void TouchScreenKeyboard_InternalConstructorHelper(KeyboardOnScreen*& native, const KeyboardOnScreenArguments& arguments,
                                                  const std::string& text, const std::string& placeholder);
void TouchScreenKeyboard_Destroy(KeyboardOnScreen*& native);
std::string TouchScreenKeyboard_get_text(const KeyboardOnScreen* native);
void TouchScreenKeyboard_set_text(KeyboardOnScreen* native, const std::string& text);
void TouchScreenKeyboard_set_hideInput(bool hidden);
bool TouchScreenKeyboard_get_active(const KeyboardOnScreen* native);
void TouchScreenKeyboard_set_active(KeyboardOnScreen* native, bool active);
bool TouchScreenKeyboard_get_done(const KeyboardOnScreen* native);
bool TouchScreenKeyboard_get_wasCanceled(const KeyboardOnScreen* native);
