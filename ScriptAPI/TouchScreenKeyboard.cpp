#include "ScriptAPI/TouchScreenKeyboard.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_KEYBOARD_CALL(name) "OrvexEngine.TouchScreenKeyboard::" name

InternalCallBinding<void(TouchScreenKeyboard*, TouchScreenKeyboard_InternalConstructorHelperArguments&,
                         const ScriptString&, const ScriptString&)>
    gConstructorHelper(ORVEX_KEYBOARD_CALL(
        "TouchScreenKeyboard_InternalConstructorHelper(OrvexEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,"
        "System.String,System.String)"));
InternalCallBinding<void(TouchScreenKeyboard*)> gDestroy(ORVEX_KEYBOARD_CALL("Destroy()"));
InternalCallBinding<ScriptString(const TouchScreenKeyboard*)> gGetText(ORVEX_KEYBOARD_CALL("get_text()"));
InternalCallBinding<void(TouchScreenKeyboard*, const ScriptString&)> gSetText(
    ORVEX_KEYBOARD_CALL("set_text(System.String)"));
InternalCallBinding<void(bool)> gSetHideInput(ORVEX_KEYBOARD_CALL("set_hideInput(System.Boolean)"));
InternalCallBinding<bool(const TouchScreenKeyboard*)> gGetActive(ORVEX_KEYBOARD_CALL("get_active()"));
InternalCallBinding<void(TouchScreenKeyboard*, bool)> gSetActive(ORVEX_KEYBOARD_CALL("set_active(System.Boolean)"));
InternalCallBinding<bool(const TouchScreenKeyboard*)> gGetDone(ORVEX_KEYBOARD_CALL("get_done()"));
InternalCallBinding<bool(const TouchScreenKeyboard*)> gGetWasCanceled(ORVEX_KEYBOARD_CALL("get_wasCanceled()"));
} // namespace

TouchScreenKeyboard::TouchScreenKeyboard(const ScriptString& text, TouchScreenKeyboardType keyboardType,
                                         bool autocorrection, bool multiline, bool secure, bool alert,
                                         const ScriptString& textPlaceholder)
{
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    arguments.keyboardType = static_cast<uint32_t>(keyboardType);
    arguments.autocorrection = autocorrection ? 1 : 0;
    arguments.multiline = multiline ? 1 : 0;
    arguments.secure = secure ? 1 : 0;
    arguments.alert = alert ? 1 : 0;
    TouchScreenKeyboard_InternalConstructorHelper(arguments, text, textPlaceholder);
}

TouchScreenKeyboard::~TouchScreenKeyboard()
{
    if (m_Ptr == nullptr)
        return;
    // The native raises nothing; a destructor could not pass it on.
    try
    {
        Destroy();
    }
    catch (...)
    {
    }
}

void TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(
    TouchScreenKeyboard_InternalConstructorHelperArguments& arguments, const ScriptString& text,
    const ScriptString& textPlaceholder)
{
    gConstructorHelper(this, arguments, text, textPlaceholder);
}

void TouchScreenKeyboard::Destroy()
{
    gDestroy(this);
}

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(const ScriptString& text, TouchScreenKeyboardType keyboardType,
                                                   bool autocorrection, bool multiline, bool secure)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, false, ScriptString::Empty());
}

Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(const ScriptString& text, TouchScreenKeyboardType keyboardType,
                                                   bool autocorrection, bool multiline, bool secure, bool alert,
                                                   const ScriptString& textPlaceholder)
{
    return NewScriptObject<TouchScreenKeyboard>(text, keyboardType, autocorrection, multiline, secure, alert,
                                                textPlaceholder);
}

ScriptString TouchScreenKeyboard::get_text() const
{
    return gGetText(this);
}

void TouchScreenKeyboard::set_text(const ScriptString& value)
{
    gSetText(this, value);
}

void TouchScreenKeyboard::set_hideInput(bool value)
{
    gSetHideInput(value);
}

bool TouchScreenKeyboard::get_active() const
{
    return gGetActive(this);
}

void TouchScreenKeyboard::set_active(bool value)
{
    gSetActive(this, value);
}

bool TouchScreenKeyboard::get_done() const
{
    return gGetDone(this);
}

bool TouchScreenKeyboard::get_wasCanceled() const
{
    return gGetWasCanceled(this);
}

void DefineTouchScreenKeyboardClasses()
{
    TouchScreenKeyboard::StaticClass();
    ScriptEnumClassOf<TouchScreenKeyboardType>();
    ScriptStructClassOf<TouchScreenKeyboard_InternalConstructorHelperArguments>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::TouchScreenKeyboardType, "OrvexEngine.dll", "OrvexEngine", "TouchScreenKeyboardType")

ORVEX_SCRIPT_STRUCT(OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments, "OrvexEngine.dll",
                    "OrvexEngine", "TouchScreenKeyboard_InternalConstructorHelperArguments")
{
    ORVEX_FIELD(keyboardType);
    ORVEX_FIELD(autocorrection);
    ORVEX_FIELD(multiline);
    ORVEX_FIELD(secure);
    ORVEX_FIELD(alert);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::TouchScreenKeyboard, "OrvexEngine.dll", "OrvexEngine", "TouchScreenKeyboard",
                   ScriptingObject, kTypeAttributePublic | kTypeAttributeSealed)
{
}
