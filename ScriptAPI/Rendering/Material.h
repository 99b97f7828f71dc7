#pragma once
// Materials seen from scripts: made from a shader or as a copy, their colour, texture and
// float properties by name or property ID, render queue, keywords, and one pass set up for
// immediate drawing. Every member raises NullReferenceException for a destroyed material.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class Shader;
class Texture;

class Material : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Material)
public:
    // An unbound handle: what the engine makes for a material it hands out.
    Material() = default;
    // Script code's `new Material(shader)` (made with NewScriptObject): a new material using
    // the shader and named after it. A null or destroyed shader raises NullReferenceException.
    explicit Material(const Ref<Shader>& shader);
    // A copy of the source's name, shader and saved properties; a null or destroyed source
    // raises NullReferenceException.
    explicit Material(const Ref<Material>& source);

    // The engine's error shader when none is set.
    Ref<Shader> get_shader() const;
    // Null allowed; the properties are rebuilt.
    void set_shader(const Ref<Shader>& value);
    // "_Color".
    Color get_color() const;
    void set_color(Color value);
    // "_MainTex"; a Texture, null clearing it.
    Ref<Texture> get_mainTexture() const;
    void set_mainTexture(const Ref<Texture>& value);
    void set_mainTextureOffset(Vector2 value);
    void set_mainTextureScale(Vector2 value);

    void SetColor(const ScriptString& propertyName, Color color);
    void SetColor(int32_t nameID, Color color);
    // Black with zero alpha when the material has no such property.
    Color GetColor(const ScriptString& propertyName) const;
    Color GetColor(int32_t nameID) const;
    // Through the colour path.
    void SetVector(const ScriptString& propertyName, Vector4 vector);
    void SetVector(int32_t nameID, Vector4 vector);
    void SetTexture(const ScriptString& propertyName, const Ref<Texture>& texture);
    void SetTexture(int32_t nameID, const Ref<Texture>& texture);
    Ref<Texture> GetTexture(const ScriptString& propertyName) const;
    Ref<Texture> GetTexture(int32_t nameID) const;
    void SetTextureOffset(const ScriptString& propertyName, Vector2 offset);
    void SetTextureScale(const ScriptString& propertyName, Vector2 scale);
    void SetFloat(const ScriptString& propertyName, float value);
    void SetFloat(int32_t nameID, float value);

    // Of the shader's active subshader.
    int32_t get_passCount() const;
    // Activates the pass for immediate drawing; a pass out of range logs "Trying to access
    // pass %d, but material '%s' subshader (0) has only %d valid passes." and gives false.
    bool SetPass(int32_t pass);
    // The material's own queue when set, else the shader's; -1 goes back to the shader's.
    int32_t get_renderQueue() const;
    void set_renderQueue(int32_t value);
    // Every saved texture, float and colour property; the shader stays. Null logs "Trying to
    // copy properties from null material." and changes nothing.
    void CopyPropertiesFromMaterial(const Ref<Material>& mat);
    void EnableKeyword(const ScriptString& keyword);
    ScriptArray<ScriptString> get_shaderKeywords() const;

private:
    static void Internal_CreateWithShader(const Ref<Material>& mono, const Ref<Shader>& shader);
    static void Internal_CreateWithMaterial(const Ref<Material>& mono, const Ref<Material>& source);
    static void INTERNAL_CALL_SetColor(const Ref<Material>& self, int32_t nameID, Color& color);
    static void INTERNAL_CALL_SetTextureOffset(const Ref<Material>& self, const ScriptString& propertyName,
                                               Vector2& offset);
    static void INTERNAL_CALL_SetTextureScale(const Ref<Material>& self, const ScriptString& propertyName,
                                              Vector2& scale);
};

void DefineMaterialClasses();
} // namespace OrvexEngine
