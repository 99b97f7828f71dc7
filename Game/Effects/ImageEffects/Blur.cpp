#include "Game/Effects/ImageEffects/Blur.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/Shader.h"

namespace Game
{
using OrvexEngine::Graphics;
using OrvexEngine::RenderTexture;

namespace
{
constexpr int32_t kDownsamplePass = 0;
constexpr int32_t kVerticalPass = 1;
constexpr int32_t kHorizontalPass = 2;
// The SGX passes follow the standard ones.
constexpr int32_t kSgxPassOffset = 2;
} // namespace

bool Blur::CheckResources()
{
    CheckSupport(false);
    blurMaterial = CheckShaderAndCreateMaterial(blurShader, blurMaterial);
    // Without a shader there is nothing to draw with: the frames pass unchanged.
    if (!blurMaterial && isSupported)
        NotSupported();
    if (!isSupported)
        ReportAutoDisable();
    return isSupported;
}

void Blur::OnDisable()
{
    if (blurMaterial)
        OrvexEngine::Object::DestroyImmediate(blurMaterial);
    blurMaterial = nullptr;
}

void Blur::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination)
{
    if (!CheckResources())
    {
        Graphics::Blit(source, destination);
        return;
    }
    const float widthMod = 1.0f / float(1 << downsample);
    blurMaterial->SetVector(ScriptString("_Parameter"),
                            OrvexEngine::Vector4(blurSize * widthMod, -blurSize * widthMod, 0, 0));
    source->set_filterMode(OrvexEngine::FilterMode::Bilinear);

    const int32_t w = source->get_width() >> downsample;
    const int32_t h = source->get_height() >> downsample;
    Ref<RenderTexture> current = RenderTexture::GetTemporary(w, h, 0, source->get_format());
    current->set_filterMode(OrvexEngine::FilterMode::Bilinear);
    Graphics::Blit(source, current, blurMaterial, kDownsamplePass);

    const int32_t passOffset = blurType == BlurType::StandardGauss ? 0 : kSgxPassOffset;
    for (int32_t i = 0; i < blurIterations; ++i)
    {
        const float iterationOffset = float(i);
        blurMaterial->SetVector(ScriptString("_Parameter"),
                                OrvexEngine::Vector4(blurSize * widthMod + iterationOffset,
                                                     -blurSize * widthMod - iterationOffset, 0, 0));
        Ref<RenderTexture> vertical = RenderTexture::GetTemporary(w, h, 0, source->get_format());
        vertical->set_filterMode(OrvexEngine::FilterMode::Bilinear);
        Graphics::Blit(current, vertical, blurMaterial, kVerticalPass + passOffset);
        RenderTexture::ReleaseTemporary(current);
        current = vertical;

        Ref<RenderTexture> horizontal = RenderTexture::GetTemporary(w, h, 0, source->get_format());
        horizontal->set_filterMode(OrvexEngine::FilterMode::Bilinear);
        Graphics::Blit(current, horizontal, blurMaterial, kHorizontalPass + passOffset);
        RenderTexture::ReleaseTemporary(current);
        current = horizontal;
    }
    Graphics::Blit(current, destination);
    RenderTexture::ReleaseTemporary(current);
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::BlurType, kGameImageName, "", "BlurType")

using Game::Blur;
ORVEX_SCRIPT_CLASS(Blur, kGameImageName, "", "Blur", Game::PostEffectsBase, kTypeAttributePublic)
{
    ORVEX_METHOD(CheckResources);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(OnRenderImage);
    ORVEX_FIELD(downsample);
    ORVEX_FIELD(blurSize);
    ORVEX_FIELD(blurIterations);
    ORVEX_FIELD(blurType);
    ORVEX_FIELD(blurShader);
    ORVEX_FIELD(blurMaterial);
}
