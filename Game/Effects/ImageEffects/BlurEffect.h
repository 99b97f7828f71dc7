#pragma once
// A camera's four-tap blur: a quarter-size down-sample, then passes of a widening cone of
// four taps. Every instance draws with one shared material.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Material;
class RenderTexture;
class Shader;
} // namespace OrvexEngine

namespace Game
{
class BlurEffect : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BlurEffect)
public:
    // Switched off where the device or the shader cannot do it.
    void Start();
    // The shared material goes at once; the next use makes it again.
    void OnDisable();
    void OnRenderImage(const Ref<OrvexEngine::RenderTexture>& source,
                       const Ref<OrvexEngine::RenderTexture>& destination);
    void FourTapCone(const Ref<OrvexEngine::RenderTexture>& source,
                     const Ref<OrvexEngine::RenderTexture>& dest, int32_t iteration);
    void DownSample4x(const Ref<OrvexEngine::RenderTexture>& source,
                      const Ref<OrvexEngine::RenderTexture>& dest);

    // Passes after the down-sample.
    int32_t iterations = 3;
    // Spread added per pass.
    float blurSpread = 0.6f;
    Ref<OrvexEngine::Shader> blurShader;

private:
    Ref<OrvexEngine::Material> get_material();
    static Ref<OrvexEngine::Material> m_Material;
};
} // namespace Game
