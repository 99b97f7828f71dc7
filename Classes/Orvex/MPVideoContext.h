#pragma once
// A full-screen movie over the game view: the engine is paused with rendering stopped while
// it plays and runs again when it ends (at its end, by a touch when allowed, when the
// application resigns active, or when the context goes). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include "Platform/Host/HostView.h"

class MoviePlayerController;

// The root view that movies are shown over; the shell installs it.
void SetMovieRootView(HostView* (*rootView)());

class MovieHolderView : public HostView
{
public:
    MovieHolderView(HostView* movieView, bool cancelOnTouch);
    ~MovieHolderView() override;
    void TouchesBegan() {}
    void TouchesMoved() {}
    void TouchesCancelled() {}
    // Ends the current movie when the holder was made to end at a touch.
    void TouchesEnded();
    bool AnswersUpdateViewLayout() const override { return true; }
    void OnOrvexUpdateViewLayout() override;
    HostView* GetMovieView() const { return m_MovieView; }

private:
    HostView* m_MovieView;
    bool m_CancelOnTouch;
};

class MPVideoContext
{
public:
    // Pauses the engine; the movie starts at the next turn of the main run loop.
    MPVideoContext(const std::string& url, uint32_t bgColor, int control, int scaling, bool cancelOnTouch);
    ~MPVideoContext();
    MPVideoContext(const MPVideoContext&) = delete;
    MPVideoContext& operator=(const MPVideoContext&) = delete;

    void Finish();
    MoviePlayerController* GetMoviePlayer() const { return m_MoviePlayer.get(); }
    MovieHolderView* GetMovieHolderView() const { return m_MovieHolderView.get(); }

private:
    void ActuallyStartTheMovie(const std::string& url);

    std::unique_ptr<MoviePlayerController> m_MoviePlayer;
    std::shared_ptr<MovieHolderView> m_MovieHolderView;
    int m_ControlMode;
    int m_ScalingMode;
    uint32_t m_BgColor;
    bool m_CancelOnTouch;
    std::shared_ptr<bool> m_Alive;
};

// The context that is playing, or null; the caller that starts a movie records it.
MPVideoContext* GetCurrentMovieContext();
void SetCurrentMovieContext(MPVideoContext* context);
// Finishes the current movie, if any (the application resigning active).
void FinishCurrentMovieContext();
