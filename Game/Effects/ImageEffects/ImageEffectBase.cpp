#include "Game/Effects/ImageEffects/ImageEffectBase.h"
#include "Game/Effects/ImageEffects/ImageEffectSupport.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game
{
void ImageEffectBase::Start()
{
    if (!OrvexEngine::SystemInfo::get_supportsImageEffects() || !shader || !shader->get_isSupported())
        set_enabled(false);
}

Ref<OrvexEngine::Material> ImageEffectBase::get_material()
{
    if (!m_Material)
        m_Material = NewEffectMaterial(shader, OrvexEngine::HideFlags::HideAndDontSave);
    return m_Material;
}

void ImageEffectBase::OnDisable()
{
    if (m_Material)
        OrvexEngine::Object::DestroyImmediate(m_Material);
    m_Material = nullptr;
}

void VintageEffect::OnRenderImage(const Ref<OrvexEngine::RenderTexture>& source,
                                  const Ref<OrvexEngine::RenderTexture>& destination)
{
    Ref<OrvexEngine::Material> material = get_material();
    if (material)
    {
        material->SetTexture(ScriptString("_RampTex"), textureRamp);
        material->SetFloat(ScriptString("_RampOffset"), rampOffset);
    }
    // A missing material is reported by the blit.
    OrvexEngine::Graphics::Blit(source, destination, material);
}
} // namespace Game

using Game::ImageEffectBase;
using Game::VintageEffect;
ORVEX_SCRIPT_CLASS(ImageEffectBase, kGameImageName, "", "ImageEffectBase", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDisable);
    ORVEX_FIELD(shader);
}
ORVEX_SCRIPT_CLASS(VintageEffect, kGameImageName, "", "VintageEffect", Game::ImageEffectBase,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnRenderImage);
    ORVEX_FIELD(textureRamp);
    ORVEX_FIELD(rampOffset);
}
