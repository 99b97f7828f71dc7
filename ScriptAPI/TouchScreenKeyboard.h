#pragma once
// A script's handle on the platform's one on-screen keyboard: opening sets the keyboard's
// parameters anew and shows it at the start of the next frame; the handle then follows its
// text and state. A handle whose native record is gone reads the empty text and false.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

// The engine's record behind the handle.
class KeyboardOnScreen;

namespace OrvexEngine
{
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// The opening arguments as they cross to the native; each flag 1 or 0.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    uint32_t keyboardType = 0;
    uint32_t autocorrection = 0;
    uint32_t multiline = 0;
    uint32_t secure = 0;
    uint32_t alert = 0;
};

class TouchScreenKeyboard final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(TouchScreenKeyboard)
public:
    TouchScreenKeyboard() = default;
    TouchScreenKeyboard(const ScriptString& text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                        bool multiline, bool secure, bool alert, const ScriptString& textPlaceholder);
    TouchScreenKeyboard(const TouchScreenKeyboard&) = delete;
    TouchScreenKeyboard& operator=(const TouchScreenKeyboard&) = delete;
    // Frees the native record; the platform keyboard stays as it is.
    ~TouchScreenKeyboard() override;

    static Ref<TouchScreenKeyboard> Open(const ScriptString& text, TouchScreenKeyboardType keyboardType,
                                         bool autocorrection, bool multiline, bool secure);
    static Ref<TouchScreenKeyboard> Open(const ScriptString& text, TouchScreenKeyboardType keyboardType,
                                         bool autocorrection, bool multiline, bool secure, bool alert,
                                         const ScriptString& textPlaceholder);

    ScriptString get_text() const;
    void set_text(const ScriptString& value);
    // Hides or shows the input line above the keyboard.
    static void set_hideInput(bool value);
    bool get_active() const;
    void set_active(bool value);
    bool get_done() const;
    bool get_wasCanceled() const;

    ::KeyboardOnScreen* m_Ptr = nullptr;

private:
    void TouchScreenKeyboard_InternalConstructorHelper(TouchScreenKeyboard_InternalConstructorHelperArguments& arguments,
                                                       const ScriptString& text, const ScriptString& textPlaceholder);
    void Destroy();
};

void DefineTouchScreenKeyboardClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::TouchScreenKeyboardType)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments)
