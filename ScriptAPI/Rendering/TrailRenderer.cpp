#include "ScriptAPI/Rendering/TrailRenderer.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<float(const TrailRenderer*)> gGetTime("OrvexEngine.TrailRenderer::get_time()");
InternalCallBinding<void(TrailRenderer*, float)> gSetTime("OrvexEngine.TrailRenderer::set_time(System.Single)");
} // namespace

float TrailRenderer::get_time() const { return gGetTime(this); }
void TrailRenderer::set_time(float value) { gSetTime(this, value); }

ORVEX_SCRIPT_CLASS(TrailRenderer, "OrvexEngine.dll", "OrvexEngine", "TrailRenderer", Renderer,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_time);
    ORVEX_METHOD(set_time);
}
} // namespace OrvexEngine
