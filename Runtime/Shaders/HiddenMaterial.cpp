#include "Runtime/Shaders/HiddenMaterial.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kHiddenFlags = 61;

// Made in memory, never loaded: the object table alone says whether it still exists.
Material* Cached(InstanceID cache)
{
    Object* object = cache != 0 ? Object::IDToPointer(cache) : nullptr;
    return object != nullptr && object->IsDerivedFrom(ClassID(Material)) ? static_cast<Material*>(object) : nullptr;
}
} // namespace

Material* GetHiddenMaterial(InstanceID& cache, const char* shaderName)
{
    if (Material* material = Cached(cache))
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
    if (Material* material = Cached(cache))
        DestroySingleObject(material);
    cache = 0;
}
