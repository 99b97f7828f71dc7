#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include <algorithm>
#include <cstring>
#include "Platform/Posix/TimeSinceStartup.h"

GfxDeviceStats::GfxDeviceStats()
    : m_ScreenWidth(64), m_ScreenHeight(64), m_ScreenFrontBPP(4), m_ScreenBackBPP(4), m_ScreenDepthBPP(4),
      m_ScreenAASamples(0), m_ScreenBytes(64 * 64 * 12), m_RenderTextureBytes(0), m_FrameStartTime(0.0),
      m_MainThreadTime(0.0f), m_RenderThreadTime(0.0f), m_InsideFrame(false)
{
    Reset();
}

void GfxDeviceStats::SetScreenParams(int width, int height, int backBufferBytes, int frontBufferBytes,
                                     int depthBytes, int samples)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    if (backBufferBytes >= 0)
        m_ScreenBackBPP = backBufferBytes;
    if (frontBufferBytes >= 0)
        m_ScreenFrontBPP = frontBufferBytes;
    if (depthBytes >= 0)
        m_ScreenDepthBPP = depthBytes;
    if (samples >= 0)
        m_ScreenAASamples = samples;
    m_ScreenBytes = width * height *
                    (m_ScreenFrontBPP + std::max(m_ScreenAASamples, 1) * (m_ScreenBackBPP + m_ScreenDepthBPP));
}

void GfxDeviceStats::Reset()
{
    std::memset(m_Reserved, 0, sizeof(m_Reserved));
    m_Draws = DrawStats();
    m_DynamicBatching = BatchStats();
    m_StaticBatching = BatchStats();
    m_PassCount = 0;
    m_SkinnedMeshes = 0;
    m_SkinnedVertices = 0;
    m_ShadowCasters = 0;
    std::memset(m_ReportCounters, 0, sizeof(m_ReportCounters));
    m_BatchingTime = 0;
    std::memset(m_ReservedWords, 0, sizeof(m_ReservedWords));
    m_Client = ClientStats();
    std::memset(m_FurtherCounters, 0, sizeof(m_FurtherCounters));
}

void GfxDeviceStats::ResetClientCounters()
{
    m_Client = ClientStats();
    m_MainThreadTime = 0.0f;
}

void GfxDeviceStats::BeginFrame()
{
    m_InsideFrame = true;
    m_FrameStartTime = GetTimeSinceStartup();
}

void GfxDeviceStats::EndFrame()
{
    m_InsideFrame = false;
    m_MainThreadTime += float(GetTimeSinceStartup() - m_FrameStartTime);
}

void GfxDeviceStats::EndFrameRenderThread()
{
    m_InsideFrame = false;
    m_RenderThreadTime += float(GetTimeSinceStartup() - m_FrameStartTime);
}

void GfxDeviceStats::CopyCounters(GfxDeviceStats& destination, const GfxDeviceStats& source)
{
    std::memcpy(destination.m_Reserved, source.m_Reserved, sizeof(source.m_Reserved));
    destination.m_Draws = source.m_Draws;
    destination.m_DynamicBatching = source.m_DynamicBatching;
    destination.m_StaticBatching = source.m_StaticBatching;
    destination.m_PassCount = source.m_PassCount;
    destination.m_SkinnedMeshes = source.m_SkinnedMeshes;
    destination.m_SkinnedVertices = source.m_SkinnedVertices;
    destination.m_ShadowCasters = source.m_ShadowCasters;
    std::memcpy(destination.m_ReportCounters, source.m_ReportCounters, sizeof(source.m_ReportCounters));
    destination.m_BatchingTime = source.m_BatchingTime;
    std::memcpy(destination.m_ReservedWords, source.m_ReservedWords, sizeof(source.m_ReservedWords));
    destination.m_Client = source.m_Client;
    std::memcpy(destination.m_FurtherCounters, source.m_FurtherCounters, sizeof(source.m_FurtherCounters));
    destination.m_MainThreadTime = source.m_MainThreadTime;
    destination.m_RenderThreadTime = source.m_RenderThreadTime;
}

void GfxDeviceStats::AddDrawBuffers(const DrawBuffersRange* ranges, int count, bool indexed)
{
    ++m_Draws.calls;
    for (int i = 0; i < count; ++i)
    {
        const DrawBuffersRange& range = ranges[i];
        int primitives = GetPrimitiveCount(int(indexed ? range.indexCount : range.vertexCount),
                                           GfxPrimitiveType(range.topology), true);
        ++m_Draws.drawItems;
        m_Draws.primitives += primitives;
        m_Draws.primitivesSecond += primitives;
        m_Draws.vertices += int32_t(range.vertexCount);
    }
}

void GfxDeviceStats::AddStaticBatch(int primitives, int vertices, int drawItems)
{
    ++m_StaticBatching.batches;
    m_StaticBatching.objects += drawItems;
    m_StaticBatching.primitives += primitives;
    m_StaticBatching.vertices += vertices;
}

void GfxDeviceStats::AddDynamicBatch(int primitives, int vertices, int objects)
{
    ++m_DynamicBatching.batches;
    m_DynamicBatching.objects += objects;
    m_DynamicBatching.primitives += primitives;
    m_DynamicBatching.vertices += vertices;
}

int GetPrimitiveCount(int count, GfxPrimitiveType topology, bool quadsAsTriangles)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return count / 3;
    case kPrimitiveTriangleStrip: return std::max(count - 2, 0);
    case kPrimitiveQuads: return quadsAsTriangles ? count / 4 * 2 : count / 4;
    case kPrimitiveLines: return count / 2;
    case kPrimitiveLineStrip: return std::max(count - 1, 0);
    case kPrimitivePoints: return count;
    }
    return 0;
}
