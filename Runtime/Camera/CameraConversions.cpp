// The camera's pixel rects and the conversions between world, screen and viewport space.
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace
{
constexpr float kViewportEpsilon = 0.0000001f;

Vector3f ColumnOf(const Matrix4x4f& m, int column)
{
    return Vector3f(m[column * 4], m[column * 4 + 1], m[column * 4 + 2]);
}

Vector3f NormalizedOr(const Vector3f& v, const Vector3f& fallback)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : fallback;
}
} // namespace

Rectf Camera::GetScreenViewportRect(bool ignoreWindowOffset) const
{
    Rectf area;
    RenderTexture* target = GetTargetTexture();
    const RenderSurfaceBase* firstColor = m_TargetColorBuffer[0];
    if (target != nullptr)
    {
        area = Rectf(0, 0, float(target->GetWidth()), float(target->GetHeight()));
    }
    else if (firstColor != nullptr && !firstColor->backBuffer)
    {
        area = Rectf(0, 0, float(firstColor->width), float(firstColor->height));
    }
    else if (const CameraManager* manager = GetCameraManagerPtr())
    {
        // No display other than the main screen exists here, so the window decides.
        area = manager->GetWindowRect();
        if (ignoreWindowOffset)
            area.x = area.y = 0.0f;
    }
    const Rectf& viewport = m_NormalizedViewPortRect;
    float x = viewport.x * area.width + area.x;
    float y = viewport.y * area.height + area.y;
    float right = x + viewport.width * area.width;
    float top = y + viewport.height * area.height;
    x = std::max(x, area.x);
    y = std::max(y, area.y);
    right = std::min(right, area.x + area.width);
    top = std::min(top, area.y + area.height);
    return Rectf(x, y, std::max(0.0f, right - x), std::max(0.0f, top - y));
}

RectInt Camera::GetScreenViewportRectInt() const
{
    return RoundRectToPixels(GetScreenViewportRect(true));
}

Rectf Camera::GetCameraRect() const
{
    RenderTexture* current = m_CurrentTargetTexture;
    if (current != nullptr && current != GetTargetTexture())
        return Rectf(0, 0, float(current->GetWidth()), float(current->GetHeight()));
    return GetScreenViewportRect(false);
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& p, bool* canProject) const
{
    const RectInt viewport = RoundRectToPixels(GetScreenViewportRect(true));
    Vector3f out;
    const bool ok = CameraProject(p, GetCameraToWorldMatrix(), GetWorldToClipMatrix(), viewport, out);
    if (canProject != nullptr)
        *canProject = ok;
    return out;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& p) const
{
    const Rectf rect = GetScreenViewportRect(true);
    const Vector3f screen = WorldToScreenPoint(p);
    return Vector3f((screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height, screen.z);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& p) const
{
    const Rectf rect = GetScreenViewportRect(true);
    return Vector3f((p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height, p.z);
}

Vector3f Camera::ViewportToScreenPoint(const Vector3f& p) const
{
    const Rectf rect = GetScreenViewportRect(true);
    return Vector3f(rect.x + p.x * rect.width, rect.y + p.y * rect.height, p.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& p) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(p));
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& p) const
{
    const RectInt viewport = RoundRectToPixels(GetScreenViewportRect(true));
    Matrix4x4f clipToWorld;
    InvertMatrix4x4Full(GetWorldToClipMatrix().GetPtr(), clipToWorld.GetPtr());
    Vector3f out;
    CameraUnProject(p, GetCameraToWorldMatrix(), clipToWorld, viewport, out);
    return out;
}

Ray Camera::ScreenPointToRay(const Vector3f& p) const
{
    const RectInt viewport = RoundRectToPixels(GetScreenViewportRect(true));
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    Matrix4x4f clipToWorld;
    InvertMatrix4x4Full(GetWorldToClipMatrix().GetPtr(), clipToWorld.GetPtr());
    const Vector3f position = ColumnOf(cameraToWorld, 3);
    const Ray failed(position, Vector3f(0, 0, 1));
    Vector3f origin;
    if (!CameraUnProject(Vector3f(p.x, p.y, m_NearClip), cameraToWorld, clipToWorld, viewport, origin))
        return failed;
    if (m_Orthographic)
        return Ray(origin, NormalizedOr(-ColumnOf(cameraToWorld, 2), Vector3f(0, 0, 1)));
    Vector3f further;
    if (!CameraUnProject(Vector3f(p.x, p.y, m_NearClip + 1000.0f), cameraToWorld, clipToWorld, viewport, further))
        return failed;
    return Ray(origin, NormalizedOr(further - origin, Vector3f(0, 0, 1)));
}

Ray Camera::ViewportPointToRay(const Vector3f& p) const
{
    return ScreenPointToRay(ViewportToScreenPoint(p));
}

float Camera::GetFarPlaneWorldWidth() const
{
    const Rectf rect = GetScreenViewportRect(true);
    const RectInt viewport = {int32_t(rect.x), int32_t(rect.y), int32_t(rect.width), int32_t(rect.height)};
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    Matrix4x4f clipToWorld;
    InvertMatrix4x4Full(GetWorldToClipMatrix().GetPtr(), clipToWorld.GetPtr());
    Vector3f a, b;
    CameraUnProject(Vector3f(rect.x, rect.y, m_FarClip), cameraToWorld, clipToWorld, viewport, a);
    CameraUnProject(Vector3f(rect.x + rect.width, rect.y, m_FarClip), cameraToWorld, clipToWorld, viewport, b);
    return Magnitude(b - a);
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& p) const
{
    Matrix4x4f inverse;
    InvertMatrix4x4Full(GetProjectionMatrix().GetPtr(), inverse.GetPtr());
    const float v[4] = {2.0f * p.x - 1.0f, 2.0f * p.y - 1.0f, 2.0f * (p.z - m_NearClip) / m_FarClip - 1.0f, 1.0f};
    float r[4];
    for (int row = 0; row < 4; ++row)
        r[row] = inverse[row] * v[0] + inverse[row + 4] * v[1] + inverse[row + 8] * v[2] + inverse[row + 12] * v[3];
    if (std::fabs(r[3]) > kViewportEpsilon)
        return Vector3f(r[0] / r[3], r[1] / r[3], p.z);
    return Vector3f(0, 0, p.z);
}

float Camera::GetShadowDistance() const
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? std::min(m_FarClip, quality->GetShadowDistance()) : m_FarClip;
}

bool Camera::CanUseScreenSpaceShadows() const
{
    // An oblique projection has no plain depth to rebuild positions from.
    const Matrix4x4f& projection = GetProjectionMatrix();
    return AreShadowsSupported(1) && projection[2] == 0.0f && projection[6] == 0.0f;
}
