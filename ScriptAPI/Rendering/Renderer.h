#pragma once
// The base of the components that draw, seen from scripts: enabled state, materials, world
// bounds, visibility and sorting. Every member raises NullReferenceException for a destroyed
// renderer.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"

namespace OrvexEngine
{
class Material;

class Renderer : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Renderer)
public:
    bool get_enabled() const;
    void set_enabled(bool value);
    // This renderer's own instance of material 0, made from the stored one (" (Instance)"
    // appended) on the first read and the same one afterwards; the default material's copy
    // for a renderer without one.
    Ref<Material> get_material();
    // Stores the material itself at index 0, making the slot when there is none.
    void set_material(const Ref<Material>& value);
    // Material 0 as stored; null without one.
    Ref<Material> get_sharedMaterial() const;
    void set_sharedMaterial(const Ref<Material>& value);
    // Replaces the whole list; null raises NullReferenceException "material array is null",
    // a destroyed material leaves its slot empty.
    void set_sharedMaterials(const ScriptArray<Ref<Material>>& value);
    // World space; all zero when the box has no extent.
    Bounds get_bounds() const;
    bool get_isVisible() const;
    // An empty or unknown name selects the default sorting layer.
    void set_sortingLayerName(const ScriptString& value);
    // Held in 16 bits: 40000 reads back as -25536.
    int32_t get_sortingOrder() const;
    void set_sortingOrder(int32_t value);
};

void DefineRendererClasses();
} // namespace OrvexEngine
