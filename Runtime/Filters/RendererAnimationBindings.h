#pragma once
// The renderers' custom animation bindings: material slots (custom type 21), material
// properties through the renderer's property block (22) and the sprite of a sprite renderer
// (23). Registered with the animation module when it is present.
#include <cstdint>

class IAnimationBinding;

enum RendererBindingType
{
    kBindingRendererMaterial = 21,
    kBindingRendererMaterialProperty = 22,
    kBindingSpriteRendererSprite = 23,
};

// Attribute word of a material-property binding: bits 0-27 the property name hash, 28-29 the
// component, 30-31 the kind.
enum MaterialPropertyKind
{
    kMaterialPropertyVector = 0,
    kMaterialPropertyColor = 1,
    kMaterialPropertyFloat = 2,
};
inline uint32_t MakeMaterialPropertyAttribute(uint32_t nameHash, int component, int kind)
{
    return (nameHash & 0x0FFFFFFFu) | (uint32_t(component & 3) << 28) | (uint32_t(kind & 3) << 30);
}
inline uint32_t MaterialPropertyNameHash(uint32_t attribute)
{
    return attribute & 0x0FFFFFFFu;
}
inline int MaterialPropertyComponent(uint32_t attribute)
{
    return int((attribute >> 28) & 3u);
}
inline int MaterialPropertyKindOf(uint32_t attribute)
{
    return int(attribute >> 30);
}

void InitializeRendererAnimationBindings();
void CleanupRendererAnimationBindings();

const IAnimationBinding& GetRendererAnimationBinding();
const IAnimationBinding& GetRendererMaterialAnimationBinding();
const IAnimationBinding& GetSpriteRendererAnimationBinding();
