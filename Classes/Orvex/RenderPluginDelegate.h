#pragma once
// Native rendering plug-ins attach to the shell as its render delegate: told when the
// main display's surface is ready, before and after it is rebuilt, when a frame has been
// resolved, and of the application's life-cycle notifications. Every operation is
// optional: the shell asks Answers before each call. The array delegate fans every call
// out to a list. Main thread only.
#include <memory>
#include <vector>

struct Notification;
struct OrvexDisplaySurfaceBase;
struct RenderingSurfaceParams;

enum RenderDelegateOperation
{
    kRenderDelegateMainDisplayInited,
    kRenderDelegateOnBeforeMainDisplaySurfaceRecreate,
    kRenderDelegateOnAfterMainDisplaySurfaceRecreate,
    kRenderDelegateOnFrameResolved,
    kRenderDelegateDidFinishLaunching,
    kRenderDelegateDidBecomeActive,
    kRenderDelegateWillResignActive,
    kRenderDelegateDidEnterBackground,
    kRenderDelegateWillEnterForeground,
    kRenderDelegateWillTerminate,
};

// What a receiver of the shell's render-delegate calls offers; it answers none by default.
class RenderDelegateReceiver : public std::enable_shared_from_this<RenderDelegateReceiver>
{
public:
    virtual ~RenderDelegateReceiver() {}
    virtual bool Answers(RenderDelegateOperation) const { return false; }
    virtual void MainDisplayInited(OrvexDisplaySurfaceBase*) {}
    virtual void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    virtual void OnFrameResolved() {}
    virtual void DidFinishLaunching(const Notification&) {}
    virtual void DidBecomeActive(const Notification&) {}
    virtual void WillResignActive(const Notification&) {}
    virtual void DidEnterBackground(const Notification&) {}
    virtual void WillEnterForeground(const Notification&) {}
    virtual void WillTerminate(const Notification&) {}
};

// Registers the object for each life-cycle notification whose operation it answers, in the
// order of the operations. The registration is never removed; it does not keep the object
// alive, and a notification after the object is gone reaches nobody.
void ObserveLifecycleNotifications(const std::shared_ptr<RenderDelegateReceiver>& object);

class RenderPluginDelegate : public RenderDelegateReceiver
{
public:
    bool Answers(RenderDelegateOperation operation) const override;
    // Keeps the surface and registers for the life-cycle notifications.
    void MainDisplayInited(OrvexDisplaySurfaceBase* surface) override;
    OrvexDisplaySurfaceBase* GetMainDisplaySurface() const { return m_MainDisplaySurface; }

private:
    OrvexDisplaySurfaceBase* m_MainDisplaySurface = nullptr;
};

class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    typedef std::vector<std::shared_ptr<RenderDelegateReceiver>> DelegateArray;

    const DelegateArray& GetDelegateArray() const { return m_DelegateArray; }
    void SetDelegateArray(const DelegateArray& delegates) { m_DelegateArray = delegates; }

    // Every operation but didFinishLaunching.
    bool Answers(RenderDelegateOperation operation) const override;
    void MainDisplayInited(OrvexDisplaySurfaceBase* surface) override;
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnFrameResolved() override;
    void DidBecomeActive(const Notification& notification) override;
    void WillResignActive(const Notification& notification) override;
    void DidEnterBackground(const Notification& notification) override;
    void WillEnterForeground(const Notification& notification) override;
    void WillTerminate(const Notification& notification) override;

private:
    DelegateArray m_DelegateArray;
};
