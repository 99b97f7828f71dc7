#pragma once
// A resource load as an operation a coroutine can wait for; its asset is loaded by path
// and type when asked for.
#include "ScriptAPI/Object.h"
#include "ScriptAPI/YieldInstructions.h"

namespace OrvexEngine
{
class ResourceRequest : public AsyncOperation
{
    ORVEX_SCRIPT_CLASS_BODY(ResourceRequest)
public:
    Ref<Object> get_asset() const;

    ScriptString m_Path;
    // A System.Type object.
    Ref<ScriptingObject> m_Type;
};

void DefineResourceRequestClasses();
} // namespace OrvexEngine
