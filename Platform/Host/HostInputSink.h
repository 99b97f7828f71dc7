#pragma once
// Where the host hands input to the shell's touch and scripted-input layers. The back end
// calls the registered sink while it pumps events, before the frame timer's tick, so that
// the frame's input step finds what arrived since the last frame.
#include <cstdint>

union SDL_Event;

class HostInputSink
{
public:
    virtual ~HostInputSink() {}
    // SDL2 back end: every event that is not one of the application's life-cycle events.
    virtual void OnSDLEvent(const SDL_Event& event) = 0;
    // Every back end, once per display refresh before its frame timer fires: the refresh's
    // index from 0 (the headless back end's scripted input keys on it).
    virtual void OnRefresh(uint64_t refreshIndex) = 0;
};

// Null removes the sink; the host does not own it.
void SetHostInputSink(HostInputSink* sink);
HostInputSink* GetHostInputSink();
