#pragma once
// One finger on the screen as the platform tracks it: the view it went down on, where it
// is now and where it was at its previous event (window points), its phase, tap count and
// the time of its latest event. The platform keeps one object per finger from its first
// event to its last; holders keep it alive by reference.
#include <memory>
#include "Platform/Host/HostView.h"

class HostTouch
{
public:
    // The platform's touch phases; the engine's TouchPhase uses the same numbers.
    enum Phase
    {
        kBegan = 0,
        kMoved = 1,
        kStationary = 2,
        kEnded = 3,
        kCanceled = 4,
    };

    HostTouch(const HostViewRef& view, const HostPoint& windowLocation, double timestamp);

    // A view of none measures in window coordinates.
    HostPoint LocationInView(const HostView* view) const;
    HostPoint PreviousLocationInView(const HostView* view) const;

    // The next event of the finger: the current location becomes the previous one.
    void Update(int phase, const HostPoint& windowLocation, double timestamp);

    const HostViewRef& GetView() const { return m_View; }
    int GetPhase() const { return m_Phase; }
    void SetPhase(int phase) { m_Phase = phase; }
    int GetTapCount() const { return m_TapCount; }
    void SetTapCount(int tapCount) { m_TapCount = tapCount; }
    double GetTimestamp() const { return m_Timestamp; }
    const HostPoint& GetWindowLocation() const { return m_WindowLocation; }

private:
    HostViewRef m_View;
    HostPoint m_WindowLocation;
    HostPoint m_PreviousWindowLocation;
    int m_Phase;
    int m_TapCount;
    double m_Timestamp;
};

typedef std::shared_ptr<HostTouch> HostTouchRef;
