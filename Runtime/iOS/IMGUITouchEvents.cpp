#include "Runtime/iOS/IMGUITouchEvents.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/iOS/GUIEventQueue.h"

namespace
{
class IMGUIEventQueue final : public GUIEventQueue
{
public:
    void QueueEvent(const GUIEvent& event) override { GetGUIEventManager().QueueEvent(event); }
};
} // namespace

void InstallIMGUITouchEvents()
{
    static IMGUIEventQueue queue;
    SetTouchGUIEventQueue(&queue);
}
