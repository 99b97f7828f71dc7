#pragma once
// A windowed run's SDL2 input as the platform's touches and keyboard typing. Finger events
// and the left mouse button (one touch) become platform touch events of the rendering
// view; text input, backspace and return go to the system keyboard's first responder. The
// SDL back end hands every event here and passes the touch batches it gets on to the
// engine's touch layer. Main thread only.
#include <cstdint>
#include <map>
#include <vector>
#include "Platform/Host/HostTouch.h"

union SDL_Event;

// One began, moved, ended or cancelled callback: its touches and all the platform tracks.
struct HostTouchBatch
{
    std::vector<HostTouchRef> touches;
    std::vector<HostTouchRef> allTouches;
};

class SdlInputEvents
{
public:
    // Touches go down on the view (window points; its frame gives the window's size).
    explicit SdlInputEvents(const HostViewRef& view);

    // True when the event was turned into a touch batch (filled) or typing.
    bool Translate(const SDL_Event& event, HostTouchBatch& batch);
    // Ends every tracked touch (the window lost focus): one cancelled batch, or false.
    bool CancelAll(double timestamp, HostTouchBatch& batch);

private:
    bool Touch(int64_t key, int phase, const HostPoint& location, double timestamp, HostTouchBatch& batch);
    bool Keyboard(const SDL_Event& event);

    HostViewRef m_View;
    // SDL's finger ids (the mouse has its own key), in the order they went down.
    std::map<int64_t, HostTouchRef> m_Touches;
    std::vector<HostTouchRef> m_Order;
};
