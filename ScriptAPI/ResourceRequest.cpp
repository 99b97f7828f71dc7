#include "ScriptAPI/ResourceRequest.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/SystemType.h"
#include "ScriptAPI/Resources.h"

namespace OrvexEngine
{
Ref<Object> ResourceRequest::get_asset() const
{
    return Resources::Load(m_Path, ClassOfType(m_Type.Get()));
}

ORVEX_SCRIPT_CLASS(ResourceRequest, "OrvexEngine.dll", "OrvexEngine", "ResourceRequest", AsyncOperation,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(m_Path);
    ORVEX_PRIVATE_FIELD(m_Type);
    ORVEX_METHOD(get_asset);
}

void DefineResourceRequestClasses()
{
    ResourceRequest::StaticClass();
}
} // namespace OrvexEngine
