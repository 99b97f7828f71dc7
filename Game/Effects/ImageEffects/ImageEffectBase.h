#pragma once
// The small base of single-shader image effects, and the colour-ramp effect on it.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Material;
class RenderTexture;
class Shader;
class Texture;
} // namespace OrvexEngine

namespace Game
{
class ImageEffectBase : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ImageEffectBase)
public:
    // Switched off where the device or the shader cannot do it.
    virtual void Start();
    // The material goes at once.
    virtual void OnDisable();

    Ref<OrvexEngine::Shader> shader;

protected:
    // Made on first use, hidden and not saved.
    Ref<OrvexEngine::Material> get_material();

private:
    Ref<OrvexEngine::Material> m_Material;
};

class VintageEffect : public ImageEffectBase
{
    ORVEX_SCRIPT_CLASS_BODY(VintageEffect)
public:
    void OnRenderImage(const Ref<OrvexEngine::RenderTexture>& source,
                       const Ref<OrvexEngine::RenderTexture>& destination);

    Ref<OrvexEngine::Texture> textureRamp;
    float rampOffset = 0.0f;
};
} // namespace Game
