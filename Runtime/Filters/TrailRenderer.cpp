#include "Runtime/Filters/TrailRenderer.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/RendererTransfer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(TrailRenderer, &TrailRenderer::InitializeClass, nullptr, nullptr)

namespace
{
constexpr uint32_t kTrailFieldFlags = 0x800;
constexpr uint32_t kTrailChannelMask = 0x0D;

// One colour as stored: the four bytes r, g, b, a as one word that keeps its byte order in
// either file byte order.
struct StoredTrailColor
{
    ColorRGBA32& color;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba = color.GetUInt32();
        transfer.Transfer(rgba, "rgba", 1);
        if (transfer.IsReading())
        {
            // The swapped reader turned the word round; the bytes are in file order.
            if (transfer.ConvertEndianess())
                rgba = (rgba >> 24) | ((rgba >> 8) & 0xFF00u) | ((rgba << 8) & 0xFF0000u) | (rgba << 24);
            color = ColorRGBA32(rgba);
        }
    }
};

struct StoredTrailColors
{
    ColorRGBA32* colors;
    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        for (int i = 0; i < kTrailColorCount; ++i)
        {
            char name[] = "m_Color[0]";
            name[8] = char('0' + i);
            StoredTrailColor stored{colors[i]};
            transfer.Transfer(stored, name);
        }
    }
};

void HandleTrailTransformChanged(Object* receiver, int, MessageData*)
{
    static_cast<TrailRenderer*>(receiver)->TransformChangedAndMoved();
}

VertexDeclaration* TrailDeclaration(const ChannelAssigns& channels)
{
    VertexChannelsLayout layout;
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatUNorm8, 4};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, kChannelFormatFloat, 2};
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetOrCreateFormat(layout);
    if (format == nullptr)
        return nullptr;
    return format->GetVertexDeclaration(channels.GetSourceMap() & kTrailChannelMask, nullptr);
}

Transform* TransformOf(const TrailRenderer& renderer)
{
    Orvex::GameObject* gameObject = renderer.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
}

float SquaredDistance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool SameBox(const MinMaxAABB& a, const MinMaxAABB& b)
{
    return a.m_Min.x == b.m_Min.x && a.m_Min.y == b.m_Min.y && a.m_Min.z == b.m_Min.z && a.m_Max.x == b.m_Max.x &&
           a.m_Max.y == b.m_Max.y && a.m_Max.z == b.m_Max.z;
}
} // namespace

ColorRGBA32 TrailColorAt(const ColorRGBA32 colors[kTrailColorCount], float t)
{
    const uint32_t u = uint32_t(t * 262143.0f);
    const uint32_t k = std::min(u >> 16, 3u);
    const uint32_t f = (u >> 8) & 255u;
    const ColorRGBA32& a = colors[k];
    const ColorRGBA32& b = colors[k + 1];
    auto mix = [f](uint8_t x, uint8_t y) { return uint8_t(int(x) + (int(y) - int(x)) * int(f) / 256); };
    return ColorRGBA32(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

MinMaxAABB BuildTrailStrip(const Vector3f* points, int count, const Matrix4x4f& worldToCamera, float startWidth,
                           float endWidth, const ColorRGBA32 colors[kTrailColorCount], TrailVertex* output)
{
    MinMaxAABB bounds;
    Vector3f direction(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i)
    {
        const float t = float(i) / float(count - 1);
        const Vector3f c = worldToCamera.MultiplyPoint3(points[i]);
        if (i < count - 1)
            direction = c - worldToCamera.MultiplyPoint3(points[i + 1]);
        float x = c.y * direction.z - c.z * direction.y;
        float y = c.z * direction.x - c.x * direction.z;
        const float lengthSquared = x * x + y * y;
        if (lengthSquared != 0.0f)
        {
            const float inverse = 1.0f / std::sqrt(lengthSquared);
            x *= inverse;
            y *= inverse;
        }
        const float half = ((1.0f - t) * startWidth + t * endWidth) * 0.5f;
        const ColorRGBA32 color = TrailColorAt(colors, t);
        output[2 * i] = TrailVertex{Vector3f(c.x - half * x, c.y - half * y, c.z), color, t, 1.0f};
        output[2 * i + 1] = TrailVertex{Vector3f(c.x + half * x, c.y + half * y, c.z), color, t, 0.0f};
        bounds.Encapsulate(points[i]);
    }
    return bounds;
}

TrailRenderer::TrailRenderer(MemoryLabel label)
    : Renderer(kRendererTrail, label), m_Moved(false), m_HasTrail(false),
      m_WorldBounds(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)), m_CameraMatrix(Matrix4x4f::identity),
      m_StartWidth(1.0f), m_EndWidth(1.0f), m_Time(0.0f), m_MinVertexDistance(0.0f), m_Autodestruct(false),
      m_DestroyScheduled(false)
{
    for (ColorRGBA32& color : m_Colors)
        color = ColorRGBA32(0, 0, 0, 0);
}

TrailRenderer::~TrailRenderer()
{
    m_Positions.clear();
    m_Times.clear();
}

void TrailRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID(TrailRenderer), kTransformChanged, &HandleTrailTransformChanged, kMessageParamInt);
}

void TrailRenderer::Reset()
{
    Super::Reset();
    for (int i = 0; i < kTrailColorCount - 1; ++i)
        m_Colors[i] = ColorRGBA32(255, 255, 255, 255);
    m_Colors[kTrailColorCount - 1] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_Moved = true;
    m_Positions.clear();
    m_Times.clear();
}

template <class TransferFunction> void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", kTrailFieldFlags);
    transfer.Transfer(m_StartWidth, "m_StartWidth", kTrailFieldFlags);
    transfer.Transfer(m_EndWidth, "m_EndWidth", kTrailFieldFlags);
    StoredTrailColors colors{m_Colors};
    transfer.Transfer(colors, "m_Colors", kTrailFieldFlags);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    if (transfer.IsReading() && !m_Autodestruct)
        m_HasTrail = false;
}

void TrailRenderer::TransformChangedAndMoved()
{
    TransformChanged();
    m_Moved = true;
}

void TrailRenderer::UpdateRenderer()
{
    Renderer::UpdateRenderer();
    TimeSourceInterface* time = GetTimeSource();
    const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    while (!m_Times.empty() && now > m_Time + m_Times.back())
    {
        m_Positions.pop_back();
        m_Times.pop_back();
    }
    Transform* transform = TransformOf(*this);
    if (m_Moved && transform != nullptr)
    {
        const Vector3f position = transform->GetPosition();
        if (m_Positions.empty() ||
            SquaredDistance(position, m_Positions.front()) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Positions.push_front(position);
            m_Times.push_front(now);
        }
        const float half = std::max(m_StartWidth, m_EndWidth) * 0.5f;
        const Vector3f extent(half, half, half);
        m_WorldBounds.Encapsulate(m_Positions.front() - extent);
        m_WorldBounds.Encapsulate(m_Positions.front() + extent);
        BoundsChanged();
    }
    if (m_Positions.size() > 1)
        m_HasTrail = true;
    else if (m_Autodestruct && m_HasTrail && !m_DestroyScheduled && IsPlaying() && GetGameObjectPtr() != nullptr)
    {
        DestroyObjectDelayed(GetGameObjectPtr(), -100.0f);
        m_DestroyScheduled = true;
    }
    SetInUpdateList(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    Transform* transform = TransformOf(*this);
    if (m_TransformDirty)
    {
        if (transform != nullptr)
            m_TransformInfo.transformType = transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        else
        {
            m_TransformInfo.worldMatrix = Matrix4x4f::identity;
            m_TransformInfo.transformType = NoScale;
        }
    }
    m_TransformInfo.worldAABB = AABB((m_WorldBounds.m_Min + m_WorldBounds.m_Max) * 0.5f,
                                     (m_WorldBounds.m_Max - m_WorldBounds.m_Min) * 0.5f);
    if (transform != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        InverseTransformAABB(m_TransformInfo.worldAABB, position, rotation, m_TransformInfo.localAABB);
    }
    else
        m_TransformInfo.localAABB = m_TransformInfo.worldAABB;
}

void TrailRenderer::Render(int, const ChannelAssigns& channels)
{
    const int count = int(m_Positions.size());
    GfxDevice* device = ActiveGraphicsDevice();
    Transform* transform = TransformOf(*this);
    if (count < 2 || device == nullptr)
        return;
    Vector3f stackPoints[kTrailStackPoints];
    Vector3f* points = stackPoints;
    if (count > kTrailStackPoints)
        points = static_cast<Vector3f*>(ORVEX_MALLOC(kMemTempAlloc, sizeof(Vector3f) * size_t(count)));
    std::copy(m_Positions.begin(), m_Positions.end(), points);
    if (transform != nullptr)
        points[0] = transform->GetPosition();

    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    if (vbo.GetChunk(kTrailVertexSize, uint32_t(2 * count), 0, kPrimitiveTriangleStrip, &vertices, nullptr))
    {
        m_CameraMatrix = device->GetViewMatrix();
        MinMaxAABB bounds = BuildTrailStrip(points, count, m_CameraMatrix, m_StartWidth, m_EndWidth, m_Colors,
                                            static_cast<TrailVertex*>(vertices));
        vbo.ReleaseChunk(uint32_t(2 * count), 0);
        const float half = std::max(m_StartWidth, m_EndWidth) * 0.5f;
        const Vector3f extent(half, half, half);
        bounds = MinMaxAABB(bounds.m_Min - extent, bounds.m_Max + extent);
        if (!SameBox(bounds, m_WorldBounds))
        {
            m_WorldBounds = bounds;
            BoundsChanged();
        }
        Matrix4x4f cameraToWorld;
        if (!InvertAffineMatrix4x4(m_CameraMatrix.GetPtr(), cameraToWorld.GetPtr()))
            cameraToWorld = Matrix4x4f::identity;
        device->SetWorldMatrix(cameraToWorld);
        if (m_CustomProperties != nullptr)
            device->SetShaderProperties(*m_CustomProperties);
        vbo.DrawChunk(channels, TrailDeclaration(channels));
    }
    if (points != stackPoints)
        ORVEX_FREE(kMemTempAlloc, points);
}
