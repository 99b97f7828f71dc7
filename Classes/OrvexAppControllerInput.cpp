// The delegate's input from the host: a window's SDL events become touches (and typing) of
// the rendering view (and of a recording); losing focus cancels the touches still down.
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/ScriptedInputRecorder.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/SdlInputEvents.h"
#include "Runtime/iOS/TouchInput.h"

void OrvexAppController::OnSDLEvent(const SDL_Event& event)
{
    if (m_SdlInput == nullptr)
        return;
    HostTouchBatch batch;
    if (m_SdlInput->Translate(event, batch) && !batch.touches.empty())
    {
        RecordScriptedInputTouches(batch.touches);
        ProcessTouches(batch.touches, batch.allTouches);
    }
}

void OrvexAppController::OnRefresh(uint64_t)
{
    // Recorded input keys on frame steps, not refreshes: the first frames run from
    // showGameUI, before any refresh, and a frame interval above 1 skips refreshes.
}

void OrvexAppController::CancelWindowTouches()
{
    if (m_SdlInput == nullptr)
        return;
    HostTouchBatch batch;
    if (m_SdlInput->CancelAll(GetRunLoopTime(), batch))
    {
        RecordScriptedInputTouches(batch.touches);
        ProcessTouches(batch.touches, batch.allTouches);
    }
}
