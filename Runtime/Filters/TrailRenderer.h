#pragma once
// Draws a ribbon behind a moving game object. While the object moves it records positions
// with the script time; points older than the lifetime expire; each draw turns the points into
// a camera-facing triangle strip whose width and colour run from the head (the object) to the
// tail. It keeps itself on the renderer update list so its update runs every frame.
#include <deque>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Filters/Renderer.h"

enum
{
    kTrailColorCount = 5,
    kTrailVertexSize = 24,
    // Points whose copy fits in 125 units of 16 bytes stay on the stack.
    kTrailStackPoints = 165,
};

struct TrailVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(TrailVertex) == kTrailVertexSize, "trail vertices are 24 bytes");

class TrailRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TrailRenderer, Renderer)
public:
    explicit TrailRenderer(MemoryLabel label);
    ~TrailRenderer() override;

    static void InitializeClass();

    void Reset() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateRenderer() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // The transform changed: the next update may add a point.
    void TransformChangedAndMoved();

    float GetTime() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    float GetStartWidth() const { return m_StartWidth; }
    void SetStartWidth(float width) { m_StartWidth = width; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetEndWidth(float width) { m_EndWidth = width; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    bool GetAutodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool autodestruct) { m_Autodestruct = autodestruct; }
    const ColorRGBA32& GetColor(int index) const { return m_Colors[index]; }
    void SetColor(int index, const ColorRGBA32& color) { m_Colors[index] = color; }

    int GetPointCount() const { return int(m_Positions.size()); }
    // Newest first.
    const std::deque<Vector3f>& GetPositions() const { return m_Positions; }
    const std::deque<float>& GetTimes() const { return m_Times; }
    const MinMaxAABB& GetTrailBounds() const { return m_WorldBounds; }
    bool HasTrail() const { return m_HasTrail; }
    bool IsMoved() const { return m_Moved; }
    // The world-to-camera matrix of the last draw.
    const Matrix4x4f& GetCameraMatrix() const { return m_CameraMatrix; }

private:
    bool m_Moved;
    bool m_HasTrail;
    std::deque<Vector3f> m_Positions;
    std::deque<float> m_Times;
    MinMaxAABB m_WorldBounds;
    ColorRGBA32 m_Colors[kTrailColorCount];
    Matrix4x4f m_CameraMatrix;
    float m_StartWidth;
    float m_EndWidth;
    float m_Time;
    float m_MinVertexDistance;
    bool m_Autodestruct;
    // The object's destruction is scheduled once, not at every update after the trail vanished.
    bool m_DestroyScheduled;
};

// The colour at t (0 head, 1 tail) between the five colours, in 1/256 steps.
ColorRGBA32 TrailColorAt(const ColorRGBA32 colors[kTrailColorCount], float t);
// Writes 2 * count vertices of the strip through points (head first, count >= 2) in the
// camera space of worldToCamera, and returns the exact world box of the points.
MinMaxAABB BuildTrailStrip(const Vector3f* points, int count, const Matrix4x4f& worldToCamera, float startWidth,
                           float endWidth, const ColorRGBA32 colors[kTrailColorCount], TrailVertex* output);
