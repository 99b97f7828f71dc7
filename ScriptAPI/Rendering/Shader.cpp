#include "ScriptAPI/Rendering/Shader.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(const ScriptString&)> gFind("OrvexEngine.Shader::Find(System.String)");
InternalCallBinding<bool(const Shader*)> gGetIsSupported("OrvexEngine.Shader::get_isSupported()");
InternalCallBinding<int32_t(const ScriptString&)> gPropertyToID("OrvexEngine.Shader::PropertyToID(System.String)");
} // namespace

Ref<Shader> Shader::Find(const ScriptString& name) { return Ref<Shader>(dynamic_cast<Shader*>(gFind(name).Get())); }
bool Shader::get_isSupported() const { return gGetIsSupported(this); }
int32_t Shader::PropertyToID(const ScriptString& name) { return gPropertyToID(name); }

ORVEX_SCRIPT_CLASS(Shader, "OrvexEngine.dll", "OrvexEngine", "Shader", Object, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Find);
    ORVEX_METHOD(get_isSupported);
    ORVEX_METHOD(PropertyToID);
}
} // namespace OrvexEngine
