#pragma once
// The stereo rendering module a platform registers when it drives a head-mounted display: a
// screen camera is then culled once with the module's frustum and rendered once per eye. No
// module is registered on this platform.
class Camera;
class Matrix4x4f;

class StereoRenderingModule
{
public:
    virtual ~StereoRenderingModule() = default;
    virtual void BeginStereoRendering(Camera& camera) = 0;
    virtual void GetCullingMatrices(Camera& camera, Matrix4x4f& worldToCamera, Matrix4x4f& projection) = 0;
    virtual void SetActiveEye(int eye) = 0;
    virtual void GetEyeMatrices(Camera& camera, int eye, Matrix4x4f& worldToCamera, Matrix4x4f& projection,
                                float& fieldOfView, float& aspect) = 0;
    virtual void EndEye(Camera& camera, int eye) = 0;
    virtual void EndStereoRendering(Camera& camera) = 0;
    virtual bool IsStereoOutputActive() const = 0;
};

// Not owned; null unregisters.
void SetStereoRenderingModule(StereoRenderingModule* module);
StereoRenderingModule* GetStereoRenderingModule();
