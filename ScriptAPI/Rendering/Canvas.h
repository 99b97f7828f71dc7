#pragma once
// The two static callbacks through which the engine notifies scripts about UI layout and
// drawing: Canvas.willRenderCanvases before canvases are drawn, and
// RectTransform.reapplyDrivenProperties when a driven rectangle must be applied again.
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Transform.h"

namespace OrvexEngine
{
class RectTransform : public Transform
{
    ORVEX_SCRIPT_CLASS_BODY(RectTransform)
public:
    typedef ScriptDelegate<void(const Ref<RectTransform>&)> ReapplyDrivenProperties;

    static void add_reapplyDrivenProperties(const ReapplyDrivenProperties::Handler& value);
    static void remove_reapplyDrivenProperties(const ReapplyDrivenProperties::Handler& value);
    // Called by the engine: invokes the subscribers, when there are any.
    static void SendReapplyDrivenProperties(const Ref<RectTransform>& driven);

    // Empty when nobody subscribed.
    static ReapplyDrivenProperties reapplyDrivenProperties;
};

class Canvas : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Canvas)
public:
    typedef ScriptDelegate<void()> WillRenderCanvases;

    static void add_willRenderCanvases(const WillRenderCanvases::Handler& value);
    static void remove_willRenderCanvases(const WillRenderCanvases::Handler& value);
    // Called by the engine before the canvases are drawn: invokes the subscribers, when there
    // are any.
    static void SendWillRenderCanvases();

    // Empty when nobody subscribed.
    static WillRenderCanvases willRenderCanvases;
};
} // namespace OrvexEngine
