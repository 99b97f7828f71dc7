#pragma once
// What the device did during a frame, and the screen configuration with its memory estimate.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct DrawBuffersRange;

class GfxDeviceStats
{
public:
    struct DrawStats
    {
        int32_t calls = 0;
        int32_t drawItems = 0;
        int32_t primitives = 0;
        int32_t primitivesSecond = 0;
        int32_t vertices = 0;
    };
    struct BatchStats
    {
        int32_t batches = 0; // draws for static batching
        int32_t objects = 0; // draw items for static batching
        int32_t primitives = 0;
        int32_t vertices = 0;
    };
    struct ClientStats
    {
        int32_t counters[5] = {};
    };

    GfxDeviceStats();
    virtual ~GfxDeviceStats() {}

    virtual void SetScreenParams(int width, int height, int backBufferBytes, int frontBufferBytes, int depthBytes,
                                 int samples);

    void Reset();
    void ResetClientCounters();
    void BeginFrame();
    void EndFrame();
    void EndFrameRenderThread();
    // Every per-frame counter, the batching time and both render times.
    static void CopyCounters(GfxDeviceStats& destination, const GfxDeviceStats& source);

    // One DrawBuffers call: per item +1, its primitives (from the index count when the draw
    // is indexed, else the vertex count) and its vertex count.
    void AddDrawBuffers(const DrawBuffersRange* ranges, int count, bool indexed);
    void AddStaticBatch(int primitives, int vertices, int drawItems);
    void AddDynamicBatch(int primitives, int vertices, int objects);
    void AddBatchingTime(uint64_t ticks) { m_BatchingTime += ticks; }
    void IncrementPassCount() { ++m_PassCount; }
    void AddSkinnedMesh(int vertices)
    {
        ++m_SkinnedMeshes;
        m_SkinnedVertices += vertices;
    }
    // Shadow-caster draws sorted for the shadow maps of the frame.
    void AddShadowCasters(int count) { m_ShadowCasters += count; }
    int GetShadowCasterCount() const { return m_ShadowCasters; }
    int GetSkinnedMeshCount() const { return m_SkinnedMeshes; }
    int GetSkinnedVertexCount() const { return m_SkinnedVertices; }

    const DrawStats& GetDrawStats() const { return m_Draws; }
    const BatchStats& GetDynamicBatching() const { return m_DynamicBatching; }
    const BatchStats& GetStaticBatching() const { return m_StaticBatching; }
    int GetPassCount() const { return m_PassCount; }
    uint64_t GetBatchingTime() const { return m_BatchingTime; }
    ClientStats& GetClientStats() { return m_Client; }
    const ClientStats& GetClientStats() const { return m_Client; }

    int GetScreenWidth() const { return m_ScreenWidth; }
    int GetScreenHeight() const { return m_ScreenHeight; }
    int GetFrontBufferBytes() const { return m_ScreenFrontBPP; }
    int GetBackBufferBytes() const { return m_ScreenBackBPP; }
    int GetDepthBytes() const { return m_ScreenDepthBPP; }
    int GetAntiAliasingSamples() const { return m_ScreenAASamples; }
    int GetScreenBytes() const { return m_ScreenBytes; }
    uint64_t GetRenderTextureBytes() const { return m_RenderTextureBytes; }
    void ChangeRenderTextureBytes(int64_t delta) { m_RenderTextureBytes += uint64_t(delta); }

    double GetFrameStartTime() const { return m_FrameStartTime; }
    float GetMainThreadRenderTime() const { return m_MainThreadTime; }
    float GetRenderThreadTime() const { return m_RenderThreadTime; }
    void AddRenderThreadTime(float seconds) { m_RenderThreadTime += seconds; }
    void AddMainThreadTime(float seconds) { m_MainThreadTime += seconds; }
    bool IsInFrame() const { return m_InsideFrame; }

private:
    int32_t m_Reserved[5];
    DrawStats m_Draws;
    BatchStats m_DynamicBatching;
    BatchStats m_StaticBatching;
    int32_t m_PassCount;
    int32_t m_SkinnedMeshes = 0;
    int32_t m_SkinnedVertices = 0;
    int32_t m_ShadowCasters = 0;
    int32_t m_ReportCounters[2];
    uint64_t m_BatchingTime;
    int32_t m_ReservedWords[2];
    ClientStats m_Client;

    int32_t m_ScreenWidth;
    int32_t m_ScreenHeight;
    int32_t m_ScreenFrontBPP;
    int32_t m_ScreenBackBPP;
    int32_t m_ScreenDepthBPP;
    int32_t m_ScreenAASamples;
    int32_t m_ScreenBytes;
    uint64_t m_RenderTextureBytes;

    int32_t m_FurtherCounters[16];
    double m_FrameStartTime;
    float m_MainThreadTime;
    float m_RenderThreadTime;
    bool m_InsideFrame;
};

// Primitives drawn from n indices or vertices. Quads count two triangles each where they are
// drawn (DrawBuffers, dynamic batching) and one each in static batching groups.
int GetPrimitiveCount(int count, GfxPrimitiveType topology, bool quadsAsTriangles);
