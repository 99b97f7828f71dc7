#pragma once
// Where the touch layer's emulated mouse sends its GUI events: the immediate-mode GUI's
// event queue installs itself here at engine start-up. Without one the events go nowhere.
struct GUIEvent;

class GUIEventQueue
{
public:
    virtual ~GUIEventQueue() {}
    // Keeps a copy of the event.
    virtual void QueueEvent(const GUIEvent& event) = 0;
};

GUIEventQueue* GetTouchGUIEventQueue();
// Null removes it.
void SetTouchGUIEventQueue(GUIEventQueue* queue);
