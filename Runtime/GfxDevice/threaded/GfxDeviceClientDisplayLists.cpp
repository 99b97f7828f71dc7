// Display-list recording of the threaded client.
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClientWrite.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

void GfxDeviceClient::BeginRecordingDisplayList()
{
    if (m_Recording)
    {
        // One recording context: a list cannot be recorded inside another's recording.
        ErrorString("A display list is already being recorded");
        return;
    }
    m_Recording = true;
    SetIsRecording(true);
    GfxRecordingContext& context = m_Contexts[1];
    std::memcpy(context.shaderActive, m_Contexts[0].shaderActive, sizeof(context.shaderActive));
    context.shadersSet = false;
    context.settingB = 0;
    m_CurrentContext = &context;
    m_CurrentStream = m_RecordingStream;
    m_Streaming = true;
}

bool GfxDeviceClient::EndRecordingDisplayList(GfxDisplayList*& outList, const ShaderPropertyLookup* properties)
{
    outList = nullptr;
    if (!m_Recording)
    {
        ErrorString("No display list is being recorded");
        return false;
    }
    WriteCommand(kGfxCmd_DisplayListEnd);
    GfxRecordingContext& context = m_Contexts[1];
    ThreadedDisplayList* list =
        new ThreadedDisplayList(*this, m_RecordingStream->GetBuffer(), m_RecordingStream->GetCurrentSize(), context);
    const bool uncacheable = context.uncacheable;
    context.Reset();
    m_RecordingStream->ResetPositions();

    m_Recording = false;
    SetIsRecording(false);
    m_Streaming = m_Threaded && m_OwnershipCount == 0;
    m_CurrentContext = &m_Contexts[0];
    m_CurrentStream = m_MainStream;

    // What was recorded is drawn now, whether or not the list is kept.
    list->Call(properties);
    if (uncacheable)
    {
        list->Unref();
        return false;
    }
    outList = list;
    return true;
}

void GfxDeviceClient::ApplyDisplayListState(int32_t fogState, const uint8_t* fogBytes, bool shadersSet,
                                            const bool* shaderActive, int32_t settingB)
{
    if (fogState == GfxRecordingContext::kFogDisabled)
        GetWritableFogParams().mode = kFogDisabled;
    else if (fogState >= 0 && fogBytes != nullptr)
        std::memcpy(&GetWritableFogParams(), fogBytes + fogState, sizeof(GfxFogParams));
    if (shadersSet)
        std::memcpy(m_CurrentContext->shaderActive, shaderActive, sizeof(m_CurrentContext->shaderActive));
    StoreDeviceSettingB(settingB);
}
