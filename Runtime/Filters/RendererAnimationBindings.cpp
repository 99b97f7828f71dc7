#include "Runtime/Filters/RendererAnimationBindings.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Core/Modules/IEnlighten.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

namespace
{
const int kMaterialClassID = 21;
const int kSpriteClassID = 213;
const int kFloatCurveType = 100002;
// Dynamic lightmap indices above this one are not real lightmaps.
const int kLastRealtimeLightmapIndex = 65533;

Renderer* AsRenderer(const BoundCurve& bound)
{
    return bound.target != nullptr && bound.target->IsDerivedFrom(ClassID(Renderer))
               ? static_cast<Renderer*>(bound.target)
               : nullptr;
}

class RendererAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetObjectValue(const BoundCurve& bound, InstanceID value) const override
    {
        Renderer* renderer = AsRenderer(bound);
        if (renderer != nullptr && bound.attribute < uint32_t(renderer->GetMaterialCount()))
            renderer->SetMaterial(PPtr<Material>(value), int(bound.attribute));
    }
    InstanceID GetObjectValue(const BoundCurve& bound) const override
    {
        Renderer* renderer = AsRenderer(bound);
        if (renderer == nullptr || bound.attribute >= uint32_t(renderer->GetMaterialCount()))
            return 0;
        return renderer->GetMaterialReference(int(bound.attribute)).GetInstanceID();
    }
    bool GenerateBinding(const char* path, bool isObjectCurve, GenericBinding& binding) const override
    {
        static const char kPrefix[] = "m_Materials.Array.data[";
        if (!isObjectCurve || std::strncmp(path, kPrefix, sizeof(kPrefix) - 1) != 0)
            return false;
        const char* digits = path + sizeof(kPrefix) - 1;
        const char* close = std::strchr(digits, ']');
        if (close == nullptr || close == digits)
            return false;
        char* end = nullptr;
        errno = 0;
        const long index = std::strtol(digits, &end, 10);
        // Any negative slot is refused, not only -1; so are slots past what 32 bits hold.
        if (end != close || errno != 0 || index < 0 || index > 0x7FFFFFFFL)
            return false;
        binding.attribute = uint32_t(index);
        binding.customType = kBindingRendererMaterial;
        binding.isObjectCurve = true;
        return true;
    }
    int GetValueType(const GenericBinding& binding, uint32_t& outAttribute) const override
    {
        outAttribute = binding.attribute;
        return kMaterialClassID;
    }
};

class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve& bound) const override
    {
        Renderer* renderer = AsRenderer(bound);
        if (renderer == nullptr)
            return 0.0f;
        const int32_t name = FindPropertyNameByHash(MaterialPropertyNameHash(bound.attribute));
        if (name == -1)
            return 0.0f;
        const int kind = MaterialPropertyKindOf(bound.attribute);
        const int component = MaterialPropertyComponent(bound.attribute);
        if (const ShaderPropertyBlock* block = renderer->GetCustomProperties())
        {
            if (kind == kMaterialPropertyVector)
            {
                if (const float* v = block->FindVector(name))
                    return v[component];
            }
            else if (kind == kMaterialPropertyColor)
            {
                ColorRGBAf color;
                if (block->GetColor(name, color))
                    return color.GetPtr()[component];
            }
            else if (const float* f = block->FindFloat(name))
                return *f;
        }
        for (int i = 0; i < renderer->GetMaterialCount(); ++i)
        {
            Material* material = renderer->GetMaterialReference(i).Get();
            if (material == nullptr || !material->HasProperty(name))
                continue;
            if (kind == kMaterialPropertyFloat)
                return material->GetFloat(name);
            const ColorRGBAf color = material->GetColor(name);
            return color.GetPtr()[component];
        }
        return 0.0f;
    }
    void SetFloatValue(const BoundCurve& bound, float value) const override
    {
        Renderer* renderer = AsRenderer(bound);
        if (renderer == nullptr)
            return;
        const int32_t name = FindPropertyNameByHash(MaterialPropertyNameHash(bound.attribute));
        if (name == -1)
            return;
        const int kind = MaterialPropertyKindOf(bound.attribute);
        const int component = MaterialPropertyComponent(bound.attribute);
        ShaderPropertyBlock& block = renderer->GetOrCreateCustomProperties();
        if (kind == kMaterialPropertyVector)
            block.SetComponent(name, value, 4, component);
        else if (kind == kMaterialPropertyColor)
            block.SetColorComponent(name, value, 4, component);
        else
            block.SetFloat(name, value);
        block.ComputeHash();

        static const uint32_t kEmissionHash = PropertyNameHash("_EmissionColor");
        const int dynamicIndex = renderer->GetLightmapIndexDynamic();
        if (component == 2 && MaterialPropertyNameHash(bound.attribute) == kEmissionHash && dynamicIndex != -1 &&
            dynamicIndex <= kLastRealtimeLightmapIndex)
        {
            ColorRGBAf color;
            IEnlighten* gi = GetEnlightenInterface();
            if (block.GetColor(name, color) && gi != nullptr)
                gi->UpdateRendererEmission(*renderer, color);
        }
    }
    void SetObjectValue(const BoundCurve&, InstanceID) const override {}
    InstanceID GetObjectValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* path, bool isObjectCurve, GenericBinding& binding) const override
    {
        static const char kPrefix[] = "material.";
        if (isObjectCurve || std::strncmp(path, kPrefix, sizeof(kPrefix) - 1) != 0)
            return false;
        const char* rest = path + sizeof(kPrefix) - 1;
        const char* dot = std::strchr(rest, '.');
        if (dot == nullptr)
        {
            binding.attribute = MakeMaterialPropertyAttribute(PropertyNameHash(rest), 0, kMaterialPropertyFloat);
        }
        else
        {
            if (dot[1] == '\0' || dot[2] != '\0')
                return false;
            static const char kColor[] = "rgba";
            static const char kVector[] = "xyzw";
            const char* c = std::strchr(kColor, dot[1]);
            const char* v = std::strchr(kVector, dot[1]);
            if (c == nullptr && v == nullptr)
                return false;
            std::string property(rest, size_t(dot - rest));
            const int component = c != nullptr ? int(c - kColor) : int(v - kVector);
            binding.attribute = MakeMaterialPropertyAttribute(PropertyNameHash(property.c_str()), component,
                                                              c != nullptr ? kMaterialPropertyColor
                                                                           : kMaterialPropertyVector);
        }
        binding.customType = kBindingRendererMaterialProperty;
        binding.isObjectCurve = false;
        return true;
    }
    int GetValueType(const GenericBinding& binding, uint32_t& outAttribute) const override
    {
        const int32_t index = FindPropertyNameByHash(MaterialPropertyNameHash(binding.attribute));
        outAttribute = (uint32_t(index) & 0x0FFFFFFFu) | (binding.attribute & 0xF0000000u);
        return kFloatCurveType;
    }
};

class SpriteRendererAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetObjectValue(const BoundCurve& bound, InstanceID value) const override
    {
        if (bound.target != nullptr && bound.target->IsDerivedFrom(ClassID(SpriteRenderer)))
            static_cast<SpriteRenderer*>(bound.target)->SetSprite(PPtr<Sprite>(value));
    }
    InstanceID GetObjectValue(const BoundCurve& bound) const override
    {
        if (bound.target == nullptr || !bound.target->IsDerivedFrom(ClassID(SpriteRenderer)))
            return 0;
        return static_cast<SpriteRenderer*>(bound.target)->GetSprite().GetInstanceID();
    }
    bool GenerateBinding(const char* path, bool isObjectCurve, GenericBinding& binding) const override
    {
        if (!isObjectCurve || std::strcmp(path, "m_Sprite") != 0)
            return false;
        binding.attribute = 0;
        binding.customType = kBindingSpriteRendererSprite;
        binding.isObjectCurve = true;
        return true;
    }
    int GetValueType(const GenericBinding&, uint32_t& outAttribute) const override
    {
        outAttribute = 0;
        return kSpriteClassID;
    }
};

const RendererAnimationBinding gMaterialList;
const RendererMaterialAnimationBinding gMaterialProperty;
const SpriteRendererAnimationBinding gSprite;
IAnimation* gRegisteredWith = nullptr;
} // namespace

const IAnimationBinding& GetRendererAnimationBinding()
{
    return gMaterialList;
}

const IAnimationBinding& GetRendererMaterialAnimationBinding()
{
    return gMaterialProperty;
}

const IAnimationBinding& GetSpriteRendererAnimationBinding()
{
    return gSprite;
}

void InitializeRendererAnimationBindings()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr)
        return;
    // The bindings are stateless: one shared object each, never freed while registered.
    animation->RegisterAnimationBinding(ClassID(Renderer), kBindingRendererMaterial,
                                        const_cast<RendererAnimationBinding*>(&gMaterialList));
    animation->RegisterAnimationBinding(ClassID(Renderer), kBindingRendererMaterialProperty,
                                        const_cast<RendererMaterialAnimationBinding*>(&gMaterialProperty));
    animation->RegisterAnimationBinding(ClassID(SpriteRenderer), kBindingSpriteRendererSprite,
                                        const_cast<SpriteRendererAnimationBinding*>(&gSprite));
    gRegisteredWith = animation;
}

void CleanupRendererAnimationBindings()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr || animation != gRegisteredWith)
    {
        gRegisteredWith = nullptr;
        return;
    }
    animation->RegisterAnimationBinding(ClassID(Renderer), kBindingRendererMaterial, nullptr);
    animation->RegisterAnimationBinding(ClassID(Renderer), kBindingRendererMaterialProperty, nullptr);
    animation->RegisterAnimationBinding(ClassID(SpriteRenderer), kBindingSpriteRendererSprite, nullptr);
    gRegisteredWith = nullptr;
}
