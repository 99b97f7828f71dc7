#include "ScriptAPI/Rendering/Material.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/Rendering/Texture.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_MATERIAL_CALL(name) "OrvexEngine.Material::" name

using VectorByName = void(Material*, const ScriptString&, Vector2*);

InternalCallBinding<void(Material*, ScriptingObject*)>
    gCreateWithShader(ORVEX_MATERIAL_CALL("Internal_CreateWithShader(OrvexEngine.Material,OrvexEngine.Shader)"));
InternalCallBinding<void(Material*, ScriptingObject*)> gCreateWithMaterial(
    ORVEX_MATERIAL_CALL("Internal_CreateWithMaterial(OrvexEngine.Material,OrvexEngine.Material)"));
InternalCallBinding<Ref<ScriptingObject>(const Material*)> gGetShader(ORVEX_MATERIAL_CALL("get_shader()"));
InternalCallBinding<void(Material*, ScriptingObject*)> gSetShader(ORVEX_MATERIAL_CALL("set_shader(OrvexEngine.Shader)"));
InternalCallBinding<void(Material*, int32_t, Color*)> gSetColor(
    ORVEX_MATERIAL_CALL("INTERNAL_CALL_SetColor(OrvexEngine.Material,System.Int32,OrvexEngine.Color&)"));
InternalCallBinding<Color(const Material*, int32_t)> gGetColor(ORVEX_MATERIAL_CALL("GetColor(System.Int32)"));
InternalCallBinding<void(Material*, int32_t, ScriptingObject*)>
    gSetTexture(ORVEX_MATERIAL_CALL("SetTexture(System.Int32,OrvexEngine.Texture)"));
InternalCallBinding<Ref<ScriptingObject>(const Material*, int32_t)>
    gGetTexture(ORVEX_MATERIAL_CALL("GetTexture(System.Int32)"));
InternalCallBinding<VectorByName> gSetTextureOffset(
    ORVEX_MATERIAL_CALL("INTERNAL_CALL_SetTextureOffset(OrvexEngine.Material,System.String,OrvexEngine.Vector2&)"));
InternalCallBinding<VectorByName> gSetTextureScale(
    ORVEX_MATERIAL_CALL("INTERNAL_CALL_SetTextureScale(OrvexEngine.Material,System.String,OrvexEngine.Vector2&)"));
InternalCallBinding<void(Material*, int32_t, float)> gSetFloat(ORVEX_MATERIAL_CALL("SetFloat(System.Int32,System.Single)"));
InternalCallBinding<int32_t(const Material*)> gGetPassCount(ORVEX_MATERIAL_CALL("get_passCount()"));
InternalCallBinding<bool(Material*, int32_t)> gSetPass(ORVEX_MATERIAL_CALL("SetPass(System.Int32)"));
InternalCallBinding<int32_t(const Material*)> gGetRenderQueue(ORVEX_MATERIAL_CALL("get_renderQueue()"));
InternalCallBinding<void(Material*, int32_t)> gSetRenderQueue(ORVEX_MATERIAL_CALL("set_renderQueue(System.Int32)"));
InternalCallBinding<void(Material*, ScriptingObject*)>
    gCopyPropertiesFromMaterial(ORVEX_MATERIAL_CALL("CopyPropertiesFromMaterial(OrvexEngine.Material)"));
InternalCallBinding<void(Material*, const ScriptString&)> gEnableKeyword(ORVEX_MATERIAL_CALL("EnableKeyword(System.String)"));
InternalCallBinding<Ref<ScriptingObject>(const Material*)> gGetShaderKeywords(ORVEX_MATERIAL_CALL("get_shaderKeywords()"));

#undef ORVEX_MATERIAL_CALL

const ScriptString& MainColor()
{
    static const ScriptString name("_Color");
    return name;
}

const ScriptString& MainTexture()
{
    static const ScriptString name("_MainTex");
    return name;
}

} // namespace

// The handle is bound inside its constructor, before any Ref holds it.
Material::Material(const Ref<Shader>& shader) { gCreateWithShader(this, shader.Get()); }
Material::Material(const Ref<Material>& source) { gCreateWithMaterial(this, source.Get()); }

void Material::Internal_CreateWithShader(const Ref<Material>& mono, const Ref<Shader>& shader)
{
    gCreateWithShader(mono.Get(), shader.Get());
}
void Material::Internal_CreateWithMaterial(const Ref<Material>& mono, const Ref<Material>& source)
{
    gCreateWithMaterial(mono.Get(), source.Get());
}

Ref<Shader> Material::get_shader() const { return Ref<Shader>(dynamic_cast<Shader*>(gGetShader(this).Get())); }
void Material::set_shader(const Ref<Shader>& value) { gSetShader(this, value.Get()); }
Color Material::get_color() const { return GetColor(MainColor()); }
void Material::set_color(Color value) { SetColor(MainColor(), value); }
Ref<Texture> Material::get_mainTexture() const { return GetTexture(MainTexture()); }
void Material::set_mainTexture(const Ref<Texture>& value) { SetTexture(MainTexture(), value); }
void Material::set_mainTextureOffset(Vector2 value) { SetTextureOffset(MainTexture(), value); }
void Material::set_mainTextureScale(Vector2 value) { SetTextureScale(MainTexture(), value); }

void Material::SetColor(const ScriptString& propertyName, Color color)
{
    SetColor(Shader::PropertyToID(propertyName), color);
}
void Material::SetColor(int32_t nameID, Color color)
{
    gSetColor(this, nameID, &color);
}
void Material::INTERNAL_CALL_SetColor(const Ref<Material>& self, int32_t nameID, Color& color)
{
    gSetColor(self.Get(), nameID, &color);
}
Color Material::GetColor(const ScriptString& propertyName) const { return GetColor(Shader::PropertyToID(propertyName)); }
Color Material::GetColor(int32_t nameID) const { return gGetColor(this, nameID); }
void Material::SetVector(const ScriptString& propertyName, Vector4 vector)
{
    SetColor(propertyName, Color(vector.x, vector.y, vector.z, vector.w));
}
void Material::SetVector(int32_t nameID, Vector4 vector) { SetColor(nameID, Color(vector.x, vector.y, vector.z, vector.w)); }
void Material::SetTexture(const ScriptString& propertyName, const Ref<Texture>& texture)
{
    SetTexture(Shader::PropertyToID(propertyName), texture);
}
void Material::SetTexture(int32_t nameID, const Ref<Texture>& texture) { gSetTexture(this, nameID, texture.Get()); }
Ref<Texture> Material::GetTexture(const ScriptString& propertyName) const
{
    return GetTexture(Shader::PropertyToID(propertyName));
}
Ref<Texture> Material::GetTexture(int32_t nameID) const { return RefAs<Texture>(gGetTexture(this, nameID)); }
void Material::SetTextureOffset(const ScriptString& propertyName, Vector2 offset)
{
    gSetTextureOffset(this, propertyName, &offset);
}
void Material::INTERNAL_CALL_SetTextureOffset(const Ref<Material>& self, const ScriptString& propertyName,
                                              Vector2& offset)
{
    gSetTextureOffset(self.Get(), propertyName, &offset);
}
void Material::SetTextureScale(const ScriptString& propertyName, Vector2 scale)
{
    gSetTextureScale(this, propertyName, &scale);
}
void Material::INTERNAL_CALL_SetTextureScale(const Ref<Material>& self, const ScriptString& propertyName,
                                             Vector2& scale)
{
    gSetTextureScale(self.Get(), propertyName, &scale);
}
void Material::SetFloat(const ScriptString& propertyName, float value)
{
    SetFloat(Shader::PropertyToID(propertyName), value);
}
void Material::SetFloat(int32_t nameID, float value) { gSetFloat(this, nameID, value); }
int32_t Material::get_passCount() const { return gGetPassCount(this); }
bool Material::SetPass(int32_t pass) { return gSetPass(this, pass); }
int32_t Material::get_renderQueue() const { return gGetRenderQueue(this); }
void Material::set_renderQueue(int32_t value) { gSetRenderQueue(this, value); }
void Material::CopyPropertiesFromMaterial(const Ref<Material>& mat) { gCopyPropertiesFromMaterial(this, mat.Get()); }
void Material::EnableKeyword(const ScriptString& keyword) { gEnableKeyword(this, keyword); }
ScriptArray<ScriptString> Material::get_shaderKeywords() const
{
    return ScriptArray<ScriptString>(static_cast<ScriptingArray*>(gGetShaderKeywords(this).Get()));
}

ORVEX_SCRIPT_CLASS(Material, "OrvexEngine.dll", "OrvexEngine", "Material", Object, kTypeAttributePublic)
{
    ORVEX_METHOD(Internal_CreateWithShader);
    ORVEX_METHOD(Internal_CreateWithMaterial);
    ORVEX_METHOD(get_shader);
    ORVEX_METHOD(set_shader);
    ORVEX_METHOD(get_color);
    ORVEX_METHOD(set_color);
    ORVEX_METHOD(get_mainTexture);
    ORVEX_METHOD(set_mainTexture);
    ORVEX_METHOD(set_mainTextureOffset);
    ORVEX_METHOD(set_mainTextureScale);
    ORVEX_METHOD_OVERLOAD(SetColor, void (Material::*)(const ScriptString&, Color));
    ORVEX_METHOD_OVERLOAD(SetColor, void (Material::*)(int32_t, Color));
    ORVEX_METHOD(INTERNAL_CALL_SetColor);
    ORVEX_METHOD_OVERLOAD(GetColor, Color (Material::*)(const ScriptString&) const);
    ORVEX_METHOD_OVERLOAD(GetColor, Color (Material::*)(int32_t) const);
    ORVEX_METHOD_OVERLOAD(SetVector, void (Material::*)(const ScriptString&, Vector4));
    ORVEX_METHOD_OVERLOAD(SetVector, void (Material::*)(int32_t, Vector4));
    ORVEX_METHOD_OVERLOAD(SetTexture, void (Material::*)(const ScriptString&, const Ref<Texture>&));
    ORVEX_METHOD_OVERLOAD(SetTexture, void (Material::*)(int32_t, const Ref<Texture>&));
    ORVEX_METHOD_OVERLOAD(GetTexture, Ref<Texture> (Material::*)(const ScriptString&) const);
    ORVEX_METHOD_OVERLOAD(GetTexture, Ref<Texture> (Material::*)(int32_t) const);
    ORVEX_METHOD(SetTextureOffset);
    ORVEX_METHOD(INTERNAL_CALL_SetTextureOffset);
    ORVEX_METHOD(SetTextureScale);
    ORVEX_METHOD(INTERNAL_CALL_SetTextureScale);
    ORVEX_METHOD_OVERLOAD(SetFloat, void (Material::*)(const ScriptString&, float));
    ORVEX_METHOD_OVERLOAD(SetFloat, void (Material::*)(int32_t, float));
    ORVEX_METHOD(get_passCount);
    ORVEX_METHOD(SetPass);
    ORVEX_METHOD(get_renderQueue);
    ORVEX_METHOD(set_renderQueue);
    ORVEX_METHOD(CopyPropertiesFromMaterial);
    ORVEX_METHOD(EnableKeyword);
    ORVEX_METHOD(get_shaderKeywords);
}

void DefineMaterialClasses()
{
    Material::StaticClass();
    Shader::StaticClass();
}
} // namespace OrvexEngine
