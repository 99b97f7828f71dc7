#pragma once
// A display list recorded by the threaded client: the command bytes of the recording with the
// places of their property values, replayed by the worker with the values of each call.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDisplayList.h"
#include "Runtime/GfxDevice/threaded/DisplayListData.h"

class GfxDeviceClient;
class CommandStreamBuffer;
struct GfxRecordingContext;

class ThreadedDisplayList : public GfxDisplayList
{
public:
    // Copies the recorded bytes and the context's patches and state.
    ThreadedDisplayList(GfxDeviceClient& client, const void* data, uint32_t size, const GfxRecordingContext& context);
    ~ThreadedDisplayList() override;

    void Call(const ShaderPropertyLookup* properties) override;

    // The worker's side of a call: the values that follow the call command in the stream go
    // into the recorded bytes at their places.
    void ReadPatchValues(CommandStreamBuffer& stream);
    // The current value of every patch, in stream order, into the stream.
    void WritePatchValues(CommandStreamBuffer& stream, const ShaderPropertyLookup* properties) const;
    // The same values written straight into the recorded bytes.
    void ApplyPatchValues(const ShaderPropertyLookup* properties);

    const DisplayListData& GetRecorded() const { return m_Recorded; }
    const DisplayListData& GetFogCopy() const { return m_FogCopy; }
    int32_t GetFogState() const { return m_FogState; }
    bool GetShadersSet() const { return m_ShadersSet; }
    const bool* GetShaderActive() const { return m_ShaderActive; }
    int32_t GetSettingB() const { return m_SettingB; }

private:
    void ApplyFogToClient(const ShaderPropertyLookup* properties);

    GfxDeviceClient& m_Client;
    DisplayListData m_Recorded;
    DisplayListData m_FogCopy;
    bool m_ShadersSet;
    bool m_ShaderActive[6];
    int32_t m_FogState;
    int32_t m_SettingB;
    // The lists this one calls stay alive as long as it does.
    dynamic_array<ThreadedDisplayList*> m_CalledLists;
};

// Evaluates one patch into dest (kDisplayListPatchSizes[kind] bytes).
void EvaluateDisplayListPatch(DisplayListPatchKind kind, const DisplayListPatch& patch,
                              const ShaderPropertyLookup* properties, uint8_t* dest);
