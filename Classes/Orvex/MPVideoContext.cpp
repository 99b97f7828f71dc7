#include "Classes/Orvex/MPVideoContext.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/MediaPlayback.h"
#include "Runtime/iOS/EngineLifeCycle.h"

namespace
{
MPVideoContext* gCurrent = nullptr;
HostView* (*gRootView)() = nullptr;

HostView* RootView()
{
    return gRootView != nullptr ? gRootView() : nullptr;
}
} // namespace

void SetMovieRootView(HostView* (*rootView)())
{
    gRootView = rootView;
}

MPVideoContext* GetCurrentMovieContext()
{
    return gCurrent;
}

void SetCurrentMovieContext(MPVideoContext* context)
{
    gCurrent = context;
}

void FinishCurrentMovieContext()
{
    if (gCurrent != nullptr)
        gCurrent->Finish();
}

MovieHolderView::MovieHolderView(HostView* movieView, bool cancelOnTouch)
    : HostView(0.0f, 0.0f), m_MovieView(movieView), m_CancelOnTouch(cancelOnTouch)
{
    if (HostView* root = RootView())
    {
        SetBoundsSize(root->GetBounds().width, root->GetBounds().height);
        m_MovieView->SetBoundsSize(root->GetBounds().width, root->GetBounds().height);
    }
    AddSubview(m_MovieView->shared_from_this());
}

MovieHolderView::~MovieHolderView()
{
    m_MovieView->RemoveFromSuperview();
}

void MovieHolderView::TouchesEnded()
{
    if (gCurrent != nullptr && m_CancelOnTouch)
        gCurrent->Finish();
}

void MovieHolderView::OnOrvexUpdateViewLayout()
{
    if (HostView* root = RootView())
    {
        m_MovieView->SetBoundsSize(root->GetBounds().width, root->GetBounds().height);
        SetBoundsSize(root->GetBounds().width, root->GetBounds().height);
    }
}

MPVideoContext::MPVideoContext(const std::string& url, uint32_t bgColor, int control, int scaling, bool cancelOnTouch)
    : m_ControlMode(control), m_ScalingMode(scaling), m_BgColor(bgColor), m_CancelOnTouch(cancelOnTouch),
      m_Alive(std::make_shared<bool>(true))
{
    PauseForShell(true);
    std::shared_ptr<bool> alive = m_Alive;
    PerformOnRunLoop(
        [this, alive, url] {
            if (*alive)
                ActuallyStartTheMovie(url);
        },
        0.0);
}

MPVideoContext::~MPVideoContext()
{
    *m_Alive = false;
    Finish();
}

void MPVideoContext::ActuallyStartTheMovie(const std::string& url)
{
    m_MoviePlayer = MoviePlayerController::Create(url);
    // A movie that cannot be made leaves the engine paused until Finish.
    if (!m_MoviePlayer)
        return;
    m_MoviePlayer->SetBackgroundColor(m_BgColor);
    m_MoviePlayer->onPlaybackDidFinish = [this] { Finish(); };
    m_MoviePlayer->PrepareToPlay();
    m_MoviePlayer->SetControlStyle(m_ControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);
    m_MovieHolderView.reset(new MovieHolderView(m_MoviePlayer->GetView(), m_CancelOnTouch));
    if (HostView* root = RootView())
        root->AddSubview(m_MovieHolderView);
}

void MPVideoContext::Finish()
{
    if (m_MoviePlayer)
        m_MoviePlayer->onPlaybackDidFinish = nullptr;
    if (m_MovieHolderView)
        m_MovieHolderView->RemoveFromSuperview();
    m_MovieHolderView.reset();
    if (m_MoviePlayer)
    {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        // The player may be telling us that it finished: it goes once the main queue turns.
        MoviePlayerController* released = m_MoviePlayer.release();
        DispatchToMainQueue([released] { delete released; });
    }
    if (gCurrent == this)
        gCurrent = nullptr;
    if (IsPausedForShell())
        PauseForShell(false);
}
