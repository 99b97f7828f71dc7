#pragma once
// Pixel-space helpers every part of rendering uses: rounding a float rect to whole pixels,
// flipping a pixel rect for devices whose window origin is at the top, viewports and
// orthographic matrices for pixel-exact drawing, projecting points through a camera's
// matrices, and saving the device's matrices around a temporary change.
#include <cstdint>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
struct Plane;
struct Rectf;
struct Vector3f;

RectInt RoundRectToPixels(const Rectf& rect);
// Mirrors the rect vertically for the back buffer of devices with a bottom-left window origin
// seen from the top; render targets and top-left devices keep it.
void FlipScreenRectIfNeeded(const GfxDevice& device, RectInt& rect);
// The mirroring itself, about a window of the given height; clipped at 0.
void FlipScreenRect(int windowHeight, RectInt& rect);
void SetViewportFromRect(const Rectf& rect);
void OrthoMatrixForRect(const Rectf& rect, Matrix4x4f& out);
void GetHalfTexelOffset(float& x, float& y);
void ApplyHalfTexelOffset(bool flip, Matrix4x4f& matrix);
void LoadPixelOrtho(const Rectf& rect, GfxDevice& device, bool setView, bool flip);
void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane, bool noOffset, GfxDevice& device);

// Screen point (pixels, z = distance in front of the camera); false and zeros when the point
// lies in the camera's plane.
bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const RectInt& viewport, Vector3f& out);
bool CameraUnProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const RectInt& viewport, Vector3f& out);

// The six planes of a projection (left, right, bottom, top, near, far), inward facing and
// normalized. False when a plane has no direction (a zero-length normal): that plane is then
// left as (0, 0, 0, 0) instead of dividing by zero, and the frustum must not be used.
bool ExtractProjectionPlanes(const Matrix4x4f& worldToClip, Plane planes[6]);

// The device's cached frustum planes, refreshed from its view and device projection.
void DeviceFrustumPlanesUpdate(GfxDevice& device);
// The planes of the last update (of any device); the unit cube's until one runs.
const Plane* GetDeviceFrustumPlanes();
// "orvex_CameraWorldClipPlanes0..5" from the device's view and device projection.
void UpdateCameraWorldClipPlanes(GfxDevice& device);

// The window height of the host's screen, for devices that do not know it themselves. The
// player installs its screen's height; without one the back buffer's height is used.
typedef int (*ScreenHeightFunction)();
void SetScreenHeightFunction(ScreenHeightFunction function);

class DeviceMVPMatricesSaver
{
public:
    explicit DeviceMVPMatricesSaver(GfxDevice& device);
    ~DeviceMVPMatricesSaver();
    DeviceMVPMatricesSaver(const DeviceMVPMatricesSaver&) = delete;
    DeviceMVPMatricesSaver& operator=(const DeviceMVPMatricesSaver&) = delete;

private:
    GfxDevice* m_Device;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

class DeviceViewProjMatricesSaver
{
public:
    explicit DeviceViewProjMatricesSaver(GfxDevice& device);
    ~DeviceViewProjMatricesSaver();
    DeviceViewProjMatricesSaver(const DeviceViewProjMatricesSaver&) = delete;
    DeviceViewProjMatricesSaver& operator=(const DeviceViewProjMatricesSaver&) = delete;

private:
    GfxDevice* m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

// A buffer freed under the Utility label when the holder goes.
struct FreeOwnedBuffer
{
    void* pointer = nullptr;
    FreeOwnedBuffer() = default;
    explicit FreeOwnedBuffer(void* p) : pointer(p) {}
    ~FreeOwnedBuffer();
    FreeOwnedBuffer(const FreeOwnedBuffer&) = delete;
    FreeOwnedBuffer& operator=(const FreeOwnedBuffer&) = delete;
};
