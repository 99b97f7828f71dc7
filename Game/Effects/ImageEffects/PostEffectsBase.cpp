#include "Game/Effects/ImageEffects/PostEffectsBase.h"
#include "Game/Effects/ImageEffects/ImageEffectSupport.h"
#include "Game/Effects/ImageEffects/PostEffectsHelper.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game
{
using OrvexEngine::Debug;
using OrvexEngine::Material;
using OrvexEngine::RenderTextureFormat;
using OrvexEngine::Shader;
using OrvexEngine::SystemInfo;

Ref<Material> PostEffectsBase::CheckShaderAndCreateMaterial(const Ref<Shader>& s,
                                                            const Ref<Material>& m2Create)
{
    if (!s)
    {
        Debug::Log(ScriptString("Missing shader in ") + ToString());
        set_enabled(false);
        return nullptr;
    }
    if (s->get_isSupported() && m2Create && m2Create->get_shader() == s)
        return m2Create;
    if (!s->get_isSupported())
    {
        NotSupported();
        Debug::Log(ScriptString("The shader ") + s->ToString() + ScriptString(" on effect ") + ToString() +
                   ScriptString(" is not supported on this platform!"));
        return nullptr;
    }
    return NewEffectMaterial(s, OrvexEngine::HideFlags::DontSave);
}

Ref<Material> PostEffectsBase::CreateMaterial(const Ref<Shader>& s, const Ref<Material>& m2Create)
{
    if (!s)
    {
        Debug::Log(ScriptString("Missing shader in ") + ToString());
        return nullptr;
    }
    if (m2Create && m2Create->get_shader() == s && s->get_isSupported())
        return m2Create;
    if (!s->get_isSupported())
        return nullptr;
    return NewEffectMaterial(s, OrvexEngine::HideFlags::DontSave);
}

void PostEffectsBase::OnEnable()
{
    isSupported = true;
}

bool PostEffectsBase::CheckSupport()
{
    return CheckSupport(false);
}

bool PostEffectsBase::CheckResources()
{
    Debug::LogWarning(ScriptString("CheckResources () for ") + ToString() +
                      ScriptString(" should be overwritten."));
    return isSupported;
}

void PostEffectsBase::Start()
{
    CheckResources();
}

bool PostEffectsBase::CheckSupport(bool needDepth)
{
    isSupported = true;
    supportHDRTextures = SystemInfo::SupportsRenderTextureFormat(int32_t(RenderTextureFormat::ARGBHalf));
    supportDX11 = SystemInfo::get_graphicsShaderLevel() >= 50 && SystemInfo::get_supportsComputeShaders();
    if (!SystemInfo::get_supportsImageEffects() || !SystemInfo::get_supportsRenderTextures())
    {
        NotSupported();
        return false;
    }
    if (needDepth && !SystemInfo::SupportsRenderTextureFormat(int32_t(RenderTextureFormat::Depth)))
    {
        NotSupported();
        return false;
    }
    if (needDepth)
    {
        if (Ref<OrvexEngine::Camera> camera = GetComponent<OrvexEngine::Camera>())
            camera->set_depthTextureMode(OrvexEngine::DepthTextureMode(
                int32_t(camera->get_depthTextureMode()) | int32_t(OrvexEngine::DepthTextureMode::Depth)));
    }
    return true;
}

bool PostEffectsBase::CheckSupport(bool needDepth, bool needHdr)
{
    if (!CheckSupport(needDepth))
        return false;
    if (needHdr && !supportHDRTextures)
    {
        NotSupported();
        return false;
    }
    return true;
}

bool PostEffectsBase::Dx11Support()
{
    return supportDX11;
}

void PostEffectsBase::ReportAutoDisable()
{
    Debug::LogWarning(ScriptString("The image effect ") + ToString() +
                      ScriptString(" has been disabled as it's not supported on the current platform."));
}

bool PostEffectsBase::CheckShader(const Ref<Shader>& s)
{
    Debug::Log(
        ScriptString("The shader ") + (s ? s->ToString() : ScriptString("null")) +
        ScriptString(" on effect ") + ToString() +
        ScriptString(" is no longer part of the image effects suite. Please use the current image effects "
                     "package."));
    if (!s || !s->get_isSupported())
        NotSupported();
    return false;
}

void PostEffectsBase::NotSupported()
{
    set_enabled(false);
    isSupported = false;
}

void PostEffectsBase::DrawBorder(const Ref<OrvexEngine::RenderTexture>& dest, const Ref<Material>& material)
{
    PostEffectsHelper::DrawBorder(dest, material);
}
} // namespace Game

using Game::PostEffectsBase;
ORVEX_SCRIPT_CLASS(PostEffectsBase, kGameImageName, "", "PostEffectsBase", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(CheckShaderAndCreateMaterial);
    ORVEX_METHOD(CreateMaterial);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD_OVERLOAD(CheckSupport, bool(PostEffectsBase::*)());
    ORVEX_METHOD(CheckResources);
    ORVEX_METHOD(Start);
    ORVEX_METHOD_OVERLOAD(CheckSupport, bool(PostEffectsBase::*)(bool));
    ORVEX_METHOD_OVERLOAD(CheckSupport, bool(PostEffectsBase::*)(bool, bool));
    ORVEX_METHOD(Dx11Support);
    ORVEX_METHOD(ReportAutoDisable);
    ORVEX_METHOD(CheckShader);
    ORVEX_METHOD(NotSupported);
    ORVEX_METHOD(DrawBorder);
    ORVEX_METHOD(Main);
    ORVEX_FIELD(supportHDRTextures);
    ORVEX_FIELD(supportDX11);
    ORVEX_FIELD(isSupported);
}
