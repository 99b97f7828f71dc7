#include "tests/Classes/PlayerTestScripts/PostRenderDrawingScripts.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/GL.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/Renderer.h"

namespace Game
{
const OrvexEngine::Color PostRenderQuad::kColor(1.0f, 0.5f, 0.0f, 1.0f);

void PostRenderQuad::Start()
{
    // The scene's centre sprite, as the data builder names it.
    Ref<OrvexEngine::GameObject> sprite = OrvexEngine::GameObject::Find(ScriptString("CentreSprite"));
    Ref<OrvexEngine::Renderer> renderer = sprite ? sprite->GetComponent<OrvexEngine::Renderer>() : nullptr;
    if (!renderer)
        return;
    m_Material = NewScriptObject<OrvexEngine::Material>(renderer->get_sharedMaterial());
    m_Material->set_color(kColor);
    renderer->set_enabled(false);
}

void PostRenderQuad::OnPostRender()
{
    if (!m_Material || !m_Material->SetPass(0))
        return;
    OrvexEngine::GL::PushMatrix();
    OrvexEngine::GL::LoadOrtho();
    OrvexEngine::GL::Begin(OrvexEngine::GL::QUADS);
    OrvexEngine::GL::Vertex3(0.0f, 0.0f, 0.0f);
    OrvexEngine::GL::Vertex3(0.0f, 0.5f, 0.0f);
    OrvexEngine::GL::Vertex3(0.5f, 0.5f, 0.0f);
    OrvexEngine::GL::Vertex3(0.5f, 0.0f, 0.0f);
    OrvexEngine::GL::End();
    OrvexEngine::GL::PopMatrix();
}

const OrvexEngine::Color PostRenderBlit::kTexels[4] = {
    OrvexEngine::Color(1, 0, 0, 1), OrvexEngine::Color(0, 1, 0, 1), OrvexEngine::Color(0, 0, 1, 1),
    OrvexEngine::Color(1, 1, 1, 1)};

void PostRenderBlit::OnPostRender()
{
    if (!m_Texture)
    {
        m_Texture = NewScriptObject<OrvexEngine::Texture2D>(2, 2, OrvexEngine::TextureFormat::RGBA32, false);
        for (int i = 0; i < 4; ++i)
            m_Texture->SetPixel(i % 2, i / 2, kTexels[i]);
        m_Texture->set_filterMode(OrvexEngine::FilterMode::Point);
        m_Texture->set_wrapMode(OrvexEngine::TextureWrapMode::Clamp);
        m_Texture->Apply();
    }
    OrvexEngine::Graphics::Blit(m_Texture, nullptr);
}

ORVEX_SCRIPT_CLASS(PostRenderQuad, kGameImageName, "Game", "PostRenderQuad", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnPostRender);
}

ORVEX_SCRIPT_CLASS(PostRenderBlit, kGameImageName, "Game", "PostRenderBlit", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(OnPostRender);
}
} // namespace Game
