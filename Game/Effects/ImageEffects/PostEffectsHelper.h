#pragma once
// Drawing helpers of the image effects: a quad filling the camera's view at a distance, a
// quad of its own corners, and a one-texel border, each for every pass of the material.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Camera;
class Material;
class RenderTexture;
} // namespace OrvexEngine

namespace Game
{
class PostEffectsHelper : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PostEffectsHelper)
public:
    void Start() {}
    // Never meant to run on a camera: it only says so.
    void OnRenderImage(const Ref<OrvexEngine::RenderTexture>& source,
                       const Ref<OrvexEngine::RenderTexture>& destination);
    static void DrawLowLevelPlaneAlignedWithCamera(float dist, const Ref<OrvexEngine::RenderTexture>& source,
                                                   const Ref<OrvexEngine::RenderTexture>& dest,
                                                   const Ref<OrvexEngine::Material>& material,
                                                   const Ref<OrvexEngine::Camera>& cameraForProjectionMatrix);
    // Quads at depth 0.1 along the edges, one texel of dest wide.
    static void DrawBorder(const Ref<OrvexEngine::RenderTexture>& dest,
                           const Ref<OrvexEngine::Material>& material);
    // The quad (x1, y1) to (x2, y2) in the 0..1 orthographic space, at depth 0.1.
    static void DrawLowLevelQuad(float x1, float x2, float y1, float y2,
                                 const Ref<OrvexEngine::RenderTexture>& source,
                                 const Ref<OrvexEngine::RenderTexture>& dest,
                                 const Ref<OrvexEngine::Material>& material);
    void Main() {}
};
} // namespace Game
