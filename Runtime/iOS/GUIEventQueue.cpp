#include "Runtime/iOS/GUIEventQueue.h"

namespace
{
GUIEventQueue* gQueue = nullptr;
}

GUIEventQueue* GetTouchGUIEventQueue()
{
    return gQueue;
}

void SetTouchGUIEventQueue(GUIEventQueue* queue)
{
    gQueue = queue;
}
