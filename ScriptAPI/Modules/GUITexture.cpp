#include "ScriptAPI/Modules/GUITexture.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(ScriptingObject*, const Rect&)> gSetPixelInset(
    "OrvexEngine.GUITexture::INTERNAL_set_pixelInset(OrvexEngine.Rect&)");
} // namespace

void GUITexture::set_pixelInset(const Rect& value)
{
    INTERNAL_set_pixelInset(value);
}

void GUITexture::INTERNAL_set_pixelInset(const Rect& value)
{
    gSetPixelInset(this, value);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUITexture, "OrvexEngine.dll", "OrvexEngine", "GUITexture", OrvexEngine::GUIElement,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
