#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Platform/Host/NotificationCenter.h"

namespace
{
struct LifecyclePair
{
    RenderDelegateOperation operation;
    const char* notification;
    void (RenderDelegateReceiver::*handler)(const Notification&);
};

const LifecyclePair kLifecyclePairs[] = {
    {kRenderDelegateDidFinishLaunching, "UIApplicationDidFinishLaunchingNotification",
     &RenderDelegateReceiver::DidFinishLaunching},
    {kRenderDelegateDidBecomeActive, "UIApplicationDidBecomeActiveNotification",
     &RenderDelegateReceiver::DidBecomeActive},
    {kRenderDelegateWillResignActive, "UIApplicationWillResignActiveNotification",
     &RenderDelegateReceiver::WillResignActive},
    {kRenderDelegateDidEnterBackground, "UIApplicationDidEnterBackgroundNotification",
     &RenderDelegateReceiver::DidEnterBackground},
    {kRenderDelegateWillEnterForeground, "UIApplicationWillEnterForegroundNotification",
     &RenderDelegateReceiver::WillEnterForeground},
    {kRenderDelegateWillTerminate, "UIApplicationWillTerminateNotification", &RenderDelegateReceiver::WillTerminate},
};

// Calls the operation on each delegate of the list held now that answers it.
template <class Call>
void ForEachAnswering(const RenderPluginArrayDelegate::DelegateArray& delegates, RenderDelegateOperation operation,
                      Call call)
{
    const RenderPluginArrayDelegate::DelegateArray held = delegates;
    for (const auto& delegate : held)
        if (delegate != nullptr && delegate->Answers(operation))
            call(*delegate);
}
} // namespace

void ObserveLifecycleNotifications(const std::shared_ptr<RenderDelegateReceiver>& object)
{
    if (object == nullptr)
        return;
    for (const LifecyclePair& pair : kLifecyclePairs)
    {
        if (!object->Answers(pair.operation))
            continue;
        auto handler = pair.handler;
        std::weak_ptr<RenderDelegateReceiver> weak = object;
        GetNotificationCenter().AddObserver(pair.notification, [weak, handler](const Notification& notification) {
            if (std::shared_ptr<RenderDelegateReceiver> receiver = weak.lock())
                ((*receiver).*handler)(notification);
        });
    }
}

bool RenderPluginDelegate::Answers(RenderDelegateOperation operation) const
{
    return operation == kRenderDelegateMainDisplayInited;
}

void RenderPluginDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface)
{
    m_MainDisplaySurface = surface;
    ObserveLifecycleNotifications(weak_from_this().lock());
}

bool RenderPluginArrayDelegate::Answers(RenderDelegateOperation operation) const
{
    return operation != kRenderDelegateDidFinishLaunching;
}

void RenderPluginArrayDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface)
{
    RenderPluginDelegate::MainDisplayInited(surface);
    ForEachAnswering(m_DelegateArray, kRenderDelegateMainDisplayInited,
                     [&](RenderDelegateReceiver& d) { d.MainDisplayInited(surface); });
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateOnBeforeMainDisplaySurfaceRecreate,
                     [&](RenderDelegateReceiver& d) { d.OnBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate()
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateOnAfterMainDisplaySurfaceRecreate,
                     [&](RenderDelegateReceiver& d) { d.OnAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::OnFrameResolved()
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateOnFrameResolved,
                     [&](RenderDelegateReceiver& d) { d.OnFrameResolved(); });
}

void RenderPluginArrayDelegate::DidBecomeActive(const Notification& notification)
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateDidBecomeActive,
                     [&](RenderDelegateReceiver& d) { d.DidBecomeActive(notification); });
}

void RenderPluginArrayDelegate::WillResignActive(const Notification& notification)
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateWillResignActive,
                     [&](RenderDelegateReceiver& d) { d.WillResignActive(notification); });
}

void RenderPluginArrayDelegate::DidEnterBackground(const Notification& notification)
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateDidEnterBackground,
                     [&](RenderDelegateReceiver& d) { d.DidEnterBackground(notification); });
}

void RenderPluginArrayDelegate::WillEnterForeground(const Notification& notification)
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateWillEnterForeground,
                     [&](RenderDelegateReceiver& d) { d.WillEnterForeground(notification); });
}

void RenderPluginArrayDelegate::WillTerminate(const Notification& notification)
{
    ForEachAnswering(m_DelegateArray, kRenderDelegateWillTerminate,
                     [&](RenderDelegateReceiver& d) { d.WillTerminate(notification); });
}
