#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/StereoRendering.h"
#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
StereoRenderingModule* gStereoModule = nullptr;

// Clears the stereo flag on every way out.
class StereoScope
{
public:
    explicit StereoScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~StereoScope() { m_Flag = false; }
    StereoScope(const StereoScope&) = delete;
    StereoScope& operator=(const StereoScope&) = delete;

private:
    bool& m_Flag;
};
} // namespace

void SetStereoRenderingModule(StereoRenderingModule* module)
{
    gStereoModule = module;
}

StereoRenderingModule* GetStereoRenderingModule()
{
    return gStereoModule;
}

bool Camera::GetStereoEnabled() const
{
    // An eye render may bind the module's eye textures; any other target is not stereo.
    if (GetTargetTexture() != nullptr && !m_IsRenderingStereo)
        return false;
    // This platform's screen never reports stereo output.
    return gStereoModule != nullptr && gStereoModule->IsStereoOutputActive();
}

void Camera::StereoRender(uint32_t renderFlags)
{
    StereoScope scope(m_IsRenderingStereo);
    MatrixState saved;
    GetMatrixState(saved);
    StereoRenderingModule* module = gStereoModule;
    if (module == nullptr)
        return;

    module->BeginStereoRendering(*this);
    CameraCullingResults results;
    Matrix4x4f view, projection;
    module->GetCullingMatrices(*this, view, projection);
    SetWorldToCameraMatrix(view);
    SetProjectionMatrix(projection);
    Cull(results);

    for (int eye = 0; eye < 2; ++eye)
    {
        module->SetActiveEye(eye);
        if (eye == 1 && m_StereoMirrorMode)
            continue;
        float fieldOfView = 60.0f, aspect = 1.0f;
        module->GetEyeMatrices(*this, eye, view, projection, fieldOfView, aspect);
        SetFieldOfView(fieldOfView);
        SetAspect(aspect);
        SetWorldToCameraMatrix(view);
        SetProjectionMatrix(projection);
        // The intermediate renderers stay for the second eye.
        const uint32_t flags =
            eye == 0 && !m_StereoMirrorMode ? renderFlags | kRenderFlagDontClearIntermediate : renderFlags;
        Render(results, GetGlobalShaderState(), flags);
        module->EndEye(*this, eye);
    }

    module->SetActiveEye(0);
    SetTargetTexture(nullptr);
    module->EndStereoRendering(*this);
    if (m_ShadowCache != nullptr)
        ResetShadowMapCache(*m_ShadowCache);
    SetMatrixState(saved);
}
