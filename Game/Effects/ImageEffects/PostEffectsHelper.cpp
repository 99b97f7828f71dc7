#include "Game/Effects/ImageEffects/PostEffectsHelper.h"
#include <cmath>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/GL.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"

namespace Game
{
using OrvexEngine::GL;
using OrvexEngine::Material;
using OrvexEngine::RenderTexture;

namespace
{
constexpr float kQuadDepth = 0.1f;
constexpr float kDegreesToRadians = 0.017453292f;

// Texture coordinates (0, 1), (1, 1), (1, 0), (0, 0) at the corners in that order.
void Quad(float left, float right, float bottom, float top, float z)
{
    GL::TexCoord2(0.0f, 1.0f);
    GL::Vertex3(left, bottom, z);
    GL::TexCoord2(1.0f, 1.0f);
    GL::Vertex3(right, bottom, z);
    GL::TexCoord2(1.0f, 0.0f);
    GL::Vertex3(right, top, z);
    GL::TexCoord2(0.0f, 0.0f);
    GL::Vertex3(left, top, z);
}

// Whoever draws with a material it was not given reports it; GL drawing needs one.
bool Usable(const Ref<Material>& material)
{
    if (material)
        return true;
    OrvexEngine::Debug::LogError(ScriptString("PostEffectsHelper: material is null"));
    return false;
}
} // namespace

void PostEffectsHelper::OnRenderImage(const Ref<RenderTexture>&, const Ref<RenderTexture>&)
{
    OrvexEngine::Debug::Log(ScriptString("OnRenderImage in Helper called ..."));
}

void PostEffectsHelper::DrawLowLevelPlaneAlignedWithCamera(
    float dist, const Ref<RenderTexture>& source, const Ref<RenderTexture>& dest,
    const Ref<Material>& material, const Ref<OrvexEngine::Camera>& cameraForProjectionMatrix)
{
    if (!Usable(material))
        return;
    if (!cameraForProjectionMatrix)
    {
        OrvexEngine::Debug::LogError(ScriptString("PostEffectsHelper: camera is null"));
        return;
    }
    RenderTexture::set_active(dest);
    material->SetTexture(ScriptString("_MainTex"), source);
    GL::PushMatrix();
    GL::LoadIdentity();
    GL::LoadProjectionMatrix(cameraForProjectionMatrix->get_projectionMatrix());
    const float halfFov = cameraForProjectionMatrix->get_fieldOfView() * 0.5f * kDegreesToRadians;
    const float cot = std::cos(halfFov) / std::sin(halfFov);
    const float aspect = cameraForProjectionMatrix->get_aspect();
    const float x = dist * aspect / cot;
    const float y = dist / cot;
    for (int32_t pass = 0; pass < material->get_passCount(); ++pass)
    {
        material->SetPass(pass);
        GL::Begin(GL::QUADS);
        Quad(-x, x, -y, y, -dist);
        GL::End();
    }
    GL::PopMatrix();
}

void PostEffectsHelper::DrawBorder(const Ref<RenderTexture>& dest, const Ref<Material>& material)
{
    if (!Usable(material))
        return;
    RenderTexture::set_active(dest);
    GL::PushMatrix();
    GL::LoadOrtho();
    // The screen's size when drawing to it.
    const float width = dest ? float(dest->get_width()) : 1.0f;
    const float height = dest ? float(dest->get_height()) : 1.0f;
    const float texelX = 1.0f / width;
    const float texelY = 1.0f / height;
    for (int32_t pass = 0; pass < material->get_passCount(); ++pass)
    {
        material->SetPass(pass);
        GL::Begin(GL::QUADS);
        Quad(0.0f, texelX, 0.0f, 1.0f, kQuadDepth);
        Quad(1.0f - texelX, 1.0f, 0.0f, 1.0f, kQuadDepth);
        Quad(0.0f, 1.0f, 0.0f, texelY, kQuadDepth);
        Quad(0.0f, 1.0f, 1.0f - texelY, 1.0f, kQuadDepth);
        GL::End();
    }
    GL::PopMatrix();
}

void PostEffectsHelper::DrawLowLevelQuad(float x1, float x2, float y1, float y2,
                                         const Ref<RenderTexture>& source, const Ref<RenderTexture>& dest,
                                         const Ref<Material>& material)
{
    if (!Usable(material))
        return;
    RenderTexture::set_active(dest);
    material->SetTexture(ScriptString("_MainTex"), source);
    GL::PushMatrix();
    GL::LoadOrtho();
    for (int32_t pass = 0; pass < material->get_passCount(); ++pass)
    {
        material->SetPass(pass);
        GL::Begin(GL::QUADS);
        Quad(x1, x2, y1, y2, kQuadDepth);
        GL::End();
    }
    GL::PopMatrix();
}
} // namespace Game

using Game::PostEffectsHelper;
ORVEX_SCRIPT_CLASS(PostEffectsHelper, kGameImageName, "", "PostEffectsHelper", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnRenderImage);
    ORVEX_METHOD(DrawLowLevelPlaneAlignedWithCamera);
    ORVEX_METHOD(DrawBorder);
    ORVEX_METHOD(DrawLowLevelQuad);
    ORVEX_METHOD(Main);
}
