#include "Runtime/Shaders/HiddenMaterial.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kHiddenFlags = 61;
}

Material* GetHiddenMaterial(InstanceID& cache, const char* shaderName)
{
    if (Material* material = PPtr<Material>(cache).Get())
        return material;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kHiddenFlags);
    cache = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void DestroyHiddenMaterial(InstanceID& cache)
{
    if (Material* material = PPtr<Material>(cache).Get())
        DestroySingleObject(material);
    cache = 0;
}
