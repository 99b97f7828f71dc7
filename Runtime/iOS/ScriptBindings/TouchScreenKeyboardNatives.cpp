#include "Runtime/iOS/ScriptBindings/TouchScreenKeyboardNatives.h"
#include <cstddef>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/iOS/KeyboardOnScreen.h"
#include "ScriptAPI/TouchScreenKeyboard.h"

namespace
{
namespace api = OrvexEngine;
typedef api::TouchScreenKeyboard_InternalConstructorHelperArguments ScriptArguments;

// The API's argument record crosses as the shell's.
static_assert(sizeof(ScriptArguments) == sizeof(KeyboardOnScreenArguments), "keyboard argument records differ");
static_assert(offsetof(ScriptArguments, alert) == offsetof(KeyboardOnScreenArguments, alert),
              "keyboard argument records differ");

// Keyboard natives never raise: a missing handle or record reads as no keyboard.
void ConstructorHelper(api::TouchScreenKeyboard* self, ScriptArguments& arguments, const ScriptString& text,
                       const ScriptString& placeholder)
{
    if (self == nullptr)
        return;
    const KeyboardOnScreenArguments shellArguments = {arguments.keyboardType, arguments.autocorrection,
                                                      arguments.multiline, arguments.secure, arguments.alert};
    TouchScreenKeyboard_InternalConstructorHelper(self->m_Ptr, shellArguments, std::string(text.View()),
                                                  std::string(placeholder.View()));
}

void Destroy(api::TouchScreenKeyboard* self)
{
    if (self != nullptr)
        TouchScreenKeyboard_Destroy(self->m_Ptr);
}

KeyboardOnScreen* RecordOf(const api::TouchScreenKeyboard* self)
{
    return self != nullptr ? self->m_Ptr : nullptr;
}

ScriptString GetText(const api::TouchScreenKeyboard* self)
{
    return ScriptString(std::string_view(TouchScreenKeyboard_get_text(RecordOf(self))));
}

void SetText(api::TouchScreenKeyboard* self, const ScriptString& value)
{
    TouchScreenKeyboard_set_text(RecordOf(self), std::string(value.View()));
}

void SetHideInput(bool value)
{
    TouchScreenKeyboard_set_hideInput(value);
}

bool GetActive(const api::TouchScreenKeyboard* self)
{
    return TouchScreenKeyboard_get_active(RecordOf(self));
}

void SetActive(api::TouchScreenKeyboard* self, bool value)
{
    TouchScreenKeyboard_set_active(RecordOf(self), value);
}

bool GetDone(const api::TouchScreenKeyboard* self)
{
    return TouchScreenKeyboard_get_done(RecordOf(self));
}

bool GetWasCanceled(const api::TouchScreenKeyboard* self)
{
    return TouchScreenKeyboard_get_wasCanceled(RecordOf(self));
}
} // namespace

void RegisterTouchScreenKeyboardNatives()
{
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                         &ConstructorHelper);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::Destroy", &Destroy);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_text", &GetText);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::set_text", &SetText);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::set_hideInput", &SetHideInput);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_active", &GetActive);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::set_active", &SetActive);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_done", &GetDone);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_wasCanceled", &GetWasCanceled);
}
