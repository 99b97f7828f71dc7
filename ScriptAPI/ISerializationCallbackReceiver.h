#pragma once
// The interface of objects that the script serializer tells before it writes them and after
// it has read them.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class ISerializationCallbackReceiver : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ISerializationCallbackReceiver)
public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

void DefineSerializationCallbackClasses();
} // namespace OrvexEngine
