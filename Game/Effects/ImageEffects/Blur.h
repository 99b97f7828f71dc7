#pragma once
// The optimised blur: a down-sample, then vertical and horizontal gaussian passes widening
// per iteration; frames pass unchanged where it cannot run.
#include <cstdint>
#include "Game/Effects/ImageEffects/PostEffectsBase.h"

namespace Game
{
enum class BlurType : int32_t
{
    StandardGauss = 0,
    SgxGauss = 1,
};

class Blur : public PostEffectsBase
{
    ORVEX_SCRIPT_CLASS_BODY(Blur)
public:
    bool CheckResources() override;
    void OnDisable();
    void OnRenderImage(const Ref<OrvexEngine::RenderTexture>& source,
                       const Ref<OrvexEngine::RenderTexture>& destination);

    int32_t downsample = 1;
    float blurSize = 3.0f;
    int32_t blurIterations = 2;
    BlurType blurType = BlurType::StandardGauss;
    Ref<OrvexEngine::Shader> blurShader;
    Ref<OrvexEngine::Material> blurMaterial;
};
} // namespace Game
