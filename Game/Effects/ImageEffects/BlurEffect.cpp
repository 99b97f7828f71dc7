#include "Game/Effects/ImageEffects/BlurEffect.h"
#include "Game/Effects/ImageEffects/ImageEffectSupport.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game
{
using OrvexEngine::RenderTexture;
using OrvexEngine::Vector2;

Ref<OrvexEngine::Material> BlurEffect::m_Material;

Ref<OrvexEngine::Material> BlurEffect::get_material()
{
    if (!m_Material)
        m_Material = NewEffectMaterial(blurShader, OrvexEngine::HideFlags::DontSave);
    return m_Material;
}

void BlurEffect::OnDisable()
{
    if (m_Material)
        OrvexEngine::Object::DestroyImmediate(m_Material);
    m_Material = nullptr;
}

void BlurEffect::Start()
{
    if (!OrvexEngine::SystemInfo::get_supportsImageEffects())
    {
        set_enabled(false);
        return;
    }
    if (!blurShader || !get_material() || !get_material()->get_shader()->get_isSupported())
        set_enabled(false);
}

void BlurEffect::FourTapCone(const Ref<RenderTexture>& source, const Ref<RenderTexture>& dest,
                             int32_t iteration)
{
    const float off = 0.5f + float(iteration) * blurSpread;
    OrvexEngine::Graphics::BlitMultiTap(
        source, dest, get_material(),
        TapOffsets({Vector2(-off, -off), Vector2(-off, off), Vector2(off, off), Vector2(off, -off)}));
}

void BlurEffect::DownSample4x(const Ref<RenderTexture>& source, const Ref<RenderTexture>& dest)
{
    OrvexEngine::Graphics::BlitMultiTap(
        source, dest, get_material(),
        TapOffsets({Vector2(-1.0f, -1.0f), Vector2(-1.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, -1.0f)}));
}

void BlurEffect::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination)
{
    const int32_t w = source->get_width() / 4;
    const int32_t h = source->get_height() / 4;
    Ref<RenderTexture> buffer = RenderTexture::GetTemporary(w, h, 0);
    DownSample4x(source, buffer);
    for (int32_t i = 0; i < iterations; ++i)
    {
        Ref<RenderTexture> next = RenderTexture::GetTemporary(w, h, 0);
        FourTapCone(buffer, next, i);
        RenderTexture::ReleaseTemporary(buffer);
        buffer = next;
    }
    OrvexEngine::Graphics::Blit(buffer, destination);
    RenderTexture::ReleaseTemporary(buffer);
}
} // namespace Game

using Game::BlurEffect;
ORVEX_SCRIPT_CLASS(BlurEffect, kGameImageName, "", "BlurEffect", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(OnRenderImage);
    ORVEX_METHOD(FourTapCone);
    ORVEX_METHOD(DownSample4x);
    ORVEX_FIELD(iterations);
    ORVEX_FIELD(blurSpread);
    ORVEX_FIELD(blurShader);
}
