#include "Runtime/Scripting/Bindings/MaterialNatives.h"
#include <cstdio>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Shaders/ShaderPropertyIDs.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"

using OrvexEngine::Color;
using OrvexEngine::Vector2;

namespace
{
InstanceID gImmediateShader = 0;
// A copy: the pass that handed the channels out is freed when its shader is reparsed or
// unloaded, possibly before the script's GL calls.
ChannelAssigns gImmediateChannels;
bool gHasImmediateChannels = false;

// Materials are set every frame: the exact class is taken without the class-tree lookup.
Material& Self(const ScriptingObject* self)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native != nullptr && native->GetClassID() == ClassID(Material))
        return *static_cast<Material*>(native);
    return NativeAs<Material>(self);
}

const char* Text(const ScriptString& text)
{
    return text.IsNull() ? "" : text.CStr();
}

int32_t PropertyID(const ScriptString& name)
{
    return ShaderPropertyIDFromManagedString(name.IsNull() ? nullptr : name.CStr());
}

Ref<ScriptingObject> Find(const ScriptString& name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return WrapperOf(mapper != nullptr ? mapper->FindShader(Text(name)) : nullptr);
}

bool GetIsSupported(const ScriptingObject* self)
{
    return NativeAs<Shader>(self).IsSupported();
}

void CreateWithShader(ScriptingObject* mono, ScriptingObject* shader)
{
    Shader& source = NativeAs<Shader>(shader);
    if (mono == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    BindManagedWrapper(mono, *Material::CreateMaterial(source, 0));
}

void CreateWithMaterial(ScriptingObject* mono, ScriptingObject* source)
{
    Material& original = NativeAs<Material>(source);
    if (mono == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    BindManagedWrapper(mono, *Material::CreateMaterialCopy(original, 0));
}

Ref<ScriptingObject> GetShader(const ScriptingObject* self)
{
    return WrapperOf(Self(self).GetShader());
}

void SetShader(ScriptingObject* self, ScriptingObject* shader)
{
    Material& material = Self(self);
    material.SetShader(static_cast<Shader*>(OptionalNativeOfClass(shader, ClassID(Shader))));
}

void SetColor(ScriptingObject* self, int32_t nameID, Color& color)
{
    Self(self).SetColor(nameID, ColorRGBAf(color.r, color.g, color.b, color.a));
}

Color GetColor(ScriptingObject* self, int32_t nameID)
{
    const ColorRGBAf color = Self(self).GetColor(nameID);
    return Color(color.r, color.g, color.b, color.a);
}

void SetTexture(ScriptingObject* self, int32_t nameID, ScriptingObject* texture)
{
    Material& material = Self(self);
    material.SetTexture(nameID, static_cast<Texture*>(OptionalNativeOfClass(texture, ClassID(Texture))));
}

Ref<ScriptingObject> GetTexture(const ScriptingObject* self, int32_t nameID)
{
    return WrapperOf(Self(self).GetTexture(nameID));
}

void SetTextureOffset(ScriptingObject* self, const ScriptString& name, Vector2& offset)
{
    Material& material = Self(self);
    material.SetTextureOffset(PropertyID(name), Vector2f(offset.x, offset.y));
}

void SetTextureScale(ScriptingObject* self, const ScriptString& name, Vector2& scale)
{
    Material& material = Self(self);
    material.SetTextureScale(PropertyID(name), Vector2f(scale.x, scale.y));
}

void SetFloat(ScriptingObject* self, int32_t nameID, float value)
{
    Self(self).SetFloat(nameID, value);
}

int32_t GetPassCount(const ScriptingObject* self)
{
    return Self(self).GetPassCount();
}

bool SetPass(ScriptingObject* self, int32_t pass)
{
    Material& material = Self(self);
    const int passCount = material.GetPassCount();
    if (pass < 0 || pass >= passCount)
    {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                      material.GetName(), passCount);
        LogBindingError(message);
        return false;
    }
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (quality != nullptr && !quality->IsPassAllowed(pass, material))
        return false;
    gImmediateShader = material.GetShaderPPtr().GetInstanceID();
    const ChannelAssigns* applied = material.SetPass(pass, GetGlobalShaderState(), 0);
    gHasImmediateChannels = applied != nullptr;
    if (applied != nullptr)
        gImmediateChannels = *applied;
    return applied != nullptr;
}

int32_t GetRenderQueue(const ScriptingObject* self)
{
    return Self(self).GetActualRenderQueue();
}

void SetRenderQueue(ScriptingObject* self, int32_t queue)
{
    Material& material = Self(self);
    if (material.GetCustomRenderQueue() != queue)
        material.SetCustomRenderQueue(queue);
}

void CopyPropertiesFromMaterial(ScriptingObject* self, ScriptingObject* source)
{
    Material* other = static_cast<Material*>(OptionalNativeOfClass(source, ClassID(Material)));
    if (other == nullptr)
    {
        LogBindingError("Trying to copy properties from null material.");
        return;
    }
    Self(self).CopyPropertiesFromMaterial(*other);
}

void EnableKeyword(ScriptingObject* self, const ScriptString& keyword)
{
    Self(self).EnableKeyword(Text(keyword));
}

Ref<ScriptingObject> GetShaderKeywords(const ScriptingObject* self)
{
    std::vector<std::string> names;
    Self(self).GetShaderKeywords(names);
    ScriptArray<ScriptString> keywords = ScriptArray<ScriptString>::New(int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        keywords.Set(int32_t(i), ScriptString(names[i].c_str()));
    return keywords.GetObject();
}
} // namespace

InstanceID GetImmediateDrawingShaderID()
{
    return gImmediateShader;
}

const ChannelAssigns* GetImmediateDrawingChannels()
{
    return gHasImmediateChannels ? &gImmediateChannels : nullptr;
}

void RegisterMaterialNatives()
{
    RegisterInternalCall("OrvexEngine.Shader::Find", &Find);
    RegisterInternalCall("OrvexEngine.Shader::get_isSupported", &GetIsSupported);
    RegisterInternalCall("OrvexEngine.Shader::PropertyToID", &PropertyID);
    RegisterInternalCall("OrvexEngine.Material::Internal_CreateWithShader", &CreateWithShader);
    RegisterInternalCall("OrvexEngine.Material::Internal_CreateWithMaterial", &CreateWithMaterial);
    RegisterInternalCall("OrvexEngine.Material::get_shader", &GetShader);
    RegisterInternalCall("OrvexEngine.Material::set_shader", &SetShader);
    RegisterInternalCall("OrvexEngine.Material::INTERNAL_CALL_SetColor", &SetColor);
    RegisterInternalCall("OrvexEngine.Material::GetColor", &GetColor);
    RegisterInternalCall("OrvexEngine.Material::SetTexture", &SetTexture);
    RegisterInternalCall("OrvexEngine.Material::GetTexture", &GetTexture);
    RegisterInternalCall("OrvexEngine.Material::INTERNAL_CALL_SetTextureOffset", &SetTextureOffset);
    RegisterInternalCall("OrvexEngine.Material::INTERNAL_CALL_SetTextureScale", &SetTextureScale);
    RegisterInternalCall("OrvexEngine.Material::SetFloat", &SetFloat);
    RegisterInternalCall("OrvexEngine.Material::get_passCount", &GetPassCount);
    RegisterInternalCall("OrvexEngine.Material::SetPass", &SetPass);
    RegisterInternalCall("OrvexEngine.Material::get_renderQueue", &GetRenderQueue);
    RegisterInternalCall("OrvexEngine.Material::set_renderQueue", &SetRenderQueue);
    RegisterInternalCall("OrvexEngine.Material::CopyPropertiesFromMaterial", &CopyPropertiesFromMaterial);
    RegisterInternalCall("OrvexEngine.Material::EnableKeyword", &EnableKeyword);
    RegisterInternalCall("OrvexEngine.Material::get_shaderKeywords", &GetShaderKeywords);
}
