#include "ScriptAPI/WebKeyboardAndMouseClasses.h"
#include "ScriptAPI/SendMouseEvents.h"
#include "ScriptAPI/TextEditor.h"
#include "ScriptAPI/TouchScreenKeyboard.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWForm.h"
#include "ScriptAPI/WWWTranscoder.h"

namespace OrvexEngine
{
void DefineWebKeyboardAndMouseClasses()
{
    WWW::StaticClass();
    WWWForm::StaticClass();
    WWWTranscoder::StaticClass();
    DefineTouchScreenKeyboardClasses();
    TextEditor::StaticClass();
    DefineSendMouseEventsClasses();
}
} // namespace OrvexEngine
