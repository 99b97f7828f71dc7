#include "Runtime/Camera/CameraUtil.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Geometry/Plane.h"

namespace
{
constexpr float kProjectEpsilon = 0.0000001f;
constexpr int kCameraWorldClipPlanesParam = 87;

ScreenHeightFunction gScreenHeight = nullptr;
Plane gDeviceFrustumPlanes[6] = {
    Plane(1, 0, 0, 1), Plane(-1, 0, 0, 1), Plane(0, 1, 0, 1), Plane(0, -1, 0, 1), Plane(0, 0, 1, 1), Plane(0, 0, -1, 1),
};

// Float and wide values outside the int range saturate at its ends; NaN counts as zero.
int SaturateToInt(double d)
{
    if (!(d == d))
        return 0;
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(d);
}

int FloorToInt(float f)
{
    // Truncation after lowering a negative value just below the next integer.
    return f >= 0.0f ? SaturateToInt(f) : SaturateToInt(f - 0.99999994f);
}

int TruncateToUnsigned(float f)
{
    return f > 0.0f ? SaturateToInt(f) : 0;
}

int SaturatingDifference(int a, int b)
{
    return SaturateToInt(double(int64_t(a) - int64_t(b)));
}

bool RenderTargetIsSet(const GfxDevice& device)
{
    const RenderSurfaceBase* color = device.GetActiveRenderColorSurface(0);
    return color != nullptr && !color->backBuffer;
}

// Devices whose window origin is at the top: the engine's bottom-up rects are mirrored for them.
bool UsesTopLeftWindowOrigin(const GfxDevice& device)
{
    return device.GetRenderer() == kGfxRendererMetal;
}

int WindowHeight(const GfxDevice& device)
{
    const GfxDeviceRenderer kind = device.GetRenderer();
    if (kind != 1 && kind != 2 && kind != kGfxRendererMetal && gScreenHeight != nullptr)
        return gScreenHeight();
    const RenderSurfaceBase* back = const_cast<GfxDevice&>(device).GetBackBufferColorSurface();
    return back != nullptr ? back->height : 0;
}

Vector4f Row(const Matrix4x4f& m, int r)
{
    return Vector4f(m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3));
}

// False, and the plane zeroed, when the plane has no direction.
bool NormalizePlane(const Vector4f& p, Plane& out)
{
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (!(length > 0.0f) || !std::isfinite(length))
    {
        out = Plane(0.0f, 0.0f, 0.0f, 0.0f);
        return false;
    }
    const float inverse = 1.0f / length;
    out = Plane(p.x * inverse, p.y * inverse, p.z * inverse, p.w * inverse);
    return true;
}
} // namespace

RectInt RoundRectToPixels(const Rectf& rect)
{
    RectInt out;
    out.x = FloorToInt(rect.x + 0.5f);
    out.y = FloorToInt(rect.y + 0.5f);
    out.width = SaturatingDifference(TruncateToUnsigned(rect.x + rect.width + 0.5f), out.x);
    out.height = SaturatingDifference(TruncateToUnsigned(rect.y + rect.height + 0.5f), out.y);
    return out;
}

void FlipScreenRect(int windowHeight, RectInt& rect)
{
    const int top = SaturatingDifference(windowHeight, rect.y);
    const int bottom = SaturatingDifference(top, rect.height);
    const int y = std::max(0, std::min(bottom, top));
    rect.height = std::max(0, SaturatingDifference(std::max(bottom, top), y));
    rect.y = y;
}

void FlipScreenRectIfNeeded(const GfxDevice& device, RectInt& rect)
{
    if (!UsesTopLeftWindowOrigin(device))
        return;
    if (RenderTargetIsSet(device))
        return;
    FlipScreenRect(WindowHeight(device), rect);
}

void SetViewportFromRect(const Rectf& rect)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return;
    RectInt pixels = RoundRectToPixels(rect);
    FlipScreenRectIfNeeded(*device, pixels);
    device->SetViewport(pixels);
}

void OrthoMatrixForRect(const Rectf& rect, Matrix4x4f& out)
{
    out.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
}

void GetHalfTexelOffset(float& x, float& y)
{
    x = 0.0f;
    y = 0.0f;
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr || !device->UsesHalfTexelOffset())
        return;
    const float offset = RenderTargetIsSet(*device) ? 0.5f : -0.5f;
    x = offset;
    y = offset;
}

void ApplyHalfTexelOffset(bool flip, Matrix4x4f& matrix)
{
    float dx, dy;
    GetHalfTexelOffset(dx, dy);
    if (flip)
        dy = -dy;
    matrix[12] -= dx * matrix[0];
    matrix[13] -= dy * matrix[5];
}

void LoadPixelOrtho(const Rectf& rect, GfxDevice& device, bool setView, bool flip)
{
    Matrix4x4f ortho;
    OrthoMatrixForRect(rect, ortho);
    ApplyHalfTexelOffset(flip, ortho);
    device.SetProjectionMatrix(ortho);
    if (setView)
        device.SetViewMatrix(Matrix4x4f::identity);
}

void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane, bool noOffset, GfxDevice& device)
{
    float dx = 0.0f, dy = 0.0f;
    if (device.UsesHalfTexelOffset() && !noOffset)
    {
        const RectInt viewport = device.GetViewport();
        dx = viewport.width != 0 ? 0.5f / float(viewport.width) : 0.0f;
        dy = viewport.height != 0 ? 0.5f / float(viewport.height) : 0.0f;
        if (!RenderTargetIsSet(device))
            dy = -dy;
    }
    Matrix4x4f ortho;
    ortho.SetOrtho(dx, dx + 1.0f, dy, dy + 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(Matrix4x4f::identity);
}

bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const RectInt& viewport, Vector3f& out)
{
    const float* m = worldToClip.GetPtr();
    const float clipX = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float clipY = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float clipW = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (std::fabs(clipW) <= kProjectEpsilon)
    {
        out = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    const Vector3f position(cameraToWorld[12], cameraToWorld[13], cameraToWorld[14]);
    const Vector3f forward(cameraToWorld[8], cameraToWorld[9], cameraToWorld[10]);
    out.x = float(viewport.x) + (clipX / clipW + 1.0f) * 0.5f * float(viewport.width);
    out.y = float(viewport.y) + (clipY / clipW + 1.0f) * 0.5f * float(viewport.height);
    out.z = -Dot(p - position, forward);
    return true;
}

bool CameraUnProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const RectInt& viewport, Vector3f& out)
{
    const float ndcX = 2.0f * (p.x - float(viewport.x)) / float(viewport.width) - 1.0f;
    const float ndcY = 2.0f * (p.y - float(viewport.y)) / float(viewport.height) - 1.0f;
    const float* m = clipToWorld.GetPtr();
    const float X = m[0] * ndcX + m[4] * ndcY + m[8] * 0.95f + m[12];
    const float Y = m[1] * ndcX + m[5] * ndcY + m[9] * 0.95f + m[13];
    const float Z = m[2] * ndcX + m[6] * ndcY + m[10] * 0.95f + m[14];
    const float W = m[3] * ndcX + m[7] * ndcY + m[11] * 0.95f + m[15];
    if (std::fabs(W) <= kProjectEpsilon)
    {
        out = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    const Vector3f q(X / W, Y / W, Z / W);
    const Vector3f e(cameraToWorld[12], cameraToWorld[13], cameraToWorld[14]);
    const Vector3f f(cameraToWorld[8], cameraToWorld[9], cameraToWorld[10]);
    const Vector3f dir = q - e;
    const float d = -Dot(dir, f);
    if (std::fabs(d) < 0.000001f)
    {
        out = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    if (m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f)
        out = q - (-f) * (d - p.z);
    else
        out = e + dir * (p.z / d);
    return true;
}

bool ExtractProjectionPlanes(const Matrix4x4f& worldToClip, Plane planes[6])
{
    const Vector4f row0 = Row(worldToClip, 0);
    const Vector4f row1 = Row(worldToClip, 1);
    const Vector4f row2 = Row(worldToClip, 2);
    const Vector4f row3 = Row(worldToClip, 3);
    const Vector4f sums[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    bool usable = true;
    for (int i = 0; i < 6; ++i)
        usable &= NormalizePlane(sums[i], planes[i]);
    return usable;
}

void DeviceFrustumPlanesUpdate(GfxDevice& device)
{
    Matrix4x4f worldToClip;
    MultiplyMatrices4x4(&device.GetDeviceProjectionMatrix(), &device.GetViewMatrix(), &worldToClip);
    ExtractProjectionPlanes(worldToClip, gDeviceFrustumPlanes);
}

const Plane* GetDeviceFrustumPlanes()
{
    return gDeviceFrustumPlanes;
}

void UpdateCameraWorldClipPlanes(GfxDevice& device)
{
    Matrix4x4f worldToClip;
    MultiplyMatrices4x4(&device.GetDeviceProjectionMatrix(), &device.GetViewMatrix(), &worldToClip);
    Plane planes[6];
    ExtractProjectionPlanes(worldToClip, planes);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
        values.SetVectorParam(kCameraWorldClipPlanesParam + i,
                              Vector4f(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].d));
}

void SetScreenHeightFunction(ScreenHeightFunction function)
{
    gScreenHeight = function;
}

DeviceMVPMatricesSaver::DeviceMVPMatricesSaver(GfxDevice& device)
    : m_Device(&device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

DeviceMVPMatricesSaver::~DeviceMVPMatricesSaver()
{
    m_Device->SetProjectionMatrix(m_Projection);
    m_Device->SetViewMatrix(m_View);
    m_Device->SetWorldMatrix(m_World);
    DeviceFrustumPlanesUpdate(*m_Device);
}

DeviceViewProjMatricesSaver::DeviceViewProjMatricesSaver(GfxDevice& device)
    : m_Device(&device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

DeviceViewProjMatricesSaver::~DeviceViewProjMatricesSaver()
{
    m_Device->SetProjectionMatrix(m_Projection);
    m_Device->SetViewMatrix(m_View);
    DeviceFrustumPlanesUpdate(*m_Device);
}

FreeOwnedBuffer::~FreeOwnedBuffer()
{
    if (pointer != nullptr)
        ORVEX_FREE(kMemUtility, pointer);
}
