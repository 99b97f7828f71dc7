#include "ScriptAPI/Rendering/Canvas.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
RectTransform::ReapplyDrivenProperties RectTransform::reapplyDrivenProperties;
Canvas::WillRenderCanvases Canvas::willRenderCanvases;

void RectTransform::add_reapplyDrivenProperties(const ReapplyDrivenProperties::Handler& value)
{
    reapplyDrivenProperties += value;
}

void RectTransform::remove_reapplyDrivenProperties(const ReapplyDrivenProperties::Handler& value)
{
    reapplyDrivenProperties -= value;
}

void RectTransform::SendReapplyDrivenProperties(const Ref<RectTransform>& driven)
{
    if (!reapplyDrivenProperties.IsEmpty())
        reapplyDrivenProperties(driven);
}

void Canvas::add_willRenderCanvases(const WillRenderCanvases::Handler& value)
{
    willRenderCanvases += value;
}

void Canvas::remove_willRenderCanvases(const WillRenderCanvases::Handler& value)
{
    willRenderCanvases -= value;
}

void Canvas::SendWillRenderCanvases()
{
    if (!willRenderCanvases.IsEmpty())
        willRenderCanvases();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::RectTransform, "OrvexEngine.dll", "OrvexEngine", "RectTransform",
                   OrvexEngine::Transform, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(SendReapplyDrivenProperties);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Canvas, "OrvexEngine.dll", "OrvexEngine", "Canvas", OrvexEngine::Behaviour,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(SendWillRenderCanvases);
}
