#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
ORVEX_SCRIPT_CLASS(ISerializationCallbackReceiver, "OrvexEngine.dll", "OrvexEngine", "ISerializationCallbackReceiver",
                   ScriptingObject, kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract)
{
    ORVEX_METHOD(OnBeforeSerialize);
    ORVEX_METHOD(OnAfterDeserialize);
}

void DefineSerializationCallbackClasses()
{
    ISerializationCallbackReceiver::StaticClass();
}
} // namespace OrvexEngine
