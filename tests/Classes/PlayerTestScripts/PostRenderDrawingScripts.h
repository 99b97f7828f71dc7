#pragma once
// Scripts of the data builder's drawing camera: each draws over the frame from its camera's
// OnPostRender through the rendering API, as image effects and overlays do.
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Texture2D.h"

namespace Game
{
// Immediate mode: a quad over the lower-left quarter of the screen in its material's colour.
// The material is a copy of the scene sprite's, whose renderer it switches off.
class PostRenderQuad final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PostRenderQuad)
public:
    static const OrvexEngine::Color kColor;
    void Start();
    void OnPostRender();

private:
    Ref<OrvexEngine::Material> m_Material;
};

// A blit of a 2 x 2 point-filtered texture over the whole screen.
class PostRenderBlit final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PostRenderBlit)
public:
    // Bottom row left to right, then the top row.
    static const OrvexEngine::Color kTexels[4];
    void OnPostRender();

private:
    Ref<OrvexEngine::Texture2D> m_Texture;
};
} // namespace Game
