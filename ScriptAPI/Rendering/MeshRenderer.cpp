#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
ORVEX_SCRIPT_CLASS(MeshRenderer, "OrvexEngine.dll", "OrvexEngine", "MeshRenderer", Renderer,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
} // namespace OrvexEngine
