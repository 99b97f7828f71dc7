#pragma once
// The larger base of image effects: device and shader checks that switch the effect off
// where it cannot run, its materials, and a one-texel border drawn into a target.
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
class PostEffectsBase : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PostEffectsBase)
public:
    // The material m2Create when it already draws with s, else a new one; none (with the
    // effect switched off) for a missing or unsupported shader.
    virtual Ref<OrvexEngine::Material>
    CheckShaderAndCreateMaterial(const Ref<OrvexEngine::Shader>& s,
                                 const Ref<OrvexEngine::Material>& m2Create);
    // The same, quietly, and leaving the effect on.
    virtual Ref<OrvexEngine::Material> CreateMaterial(const Ref<OrvexEngine::Shader>& s,
                                                      const Ref<OrvexEngine::Material>& m2Create);
    virtual void OnEnable();
    virtual bool CheckSupport();
    // Effects override it; the base only reminds them.
    virtual bool CheckResources();
    virtual void Start();
    virtual bool CheckSupport(bool needDepth);
    virtual bool CheckSupport(bool needDepth, bool needHdr);
    virtual bool Dx11Support();
    virtual void ReportAutoDisable();
    // A shader no longer in the effects suite: reported, and never usable.
    virtual bool CheckShader(const Ref<OrvexEngine::Shader>& s);
    virtual void NotSupported();
    virtual void DrawBorder(const Ref<OrvexEngine::RenderTexture>& dest,
                            const Ref<OrvexEngine::Material>& material);
    virtual void Main() {}

    bool supportHDRTextures = true;
    bool supportDX11 = false;
    bool isSupported = true;
};
} // namespace Game
