#include "ScriptAPI/Rendering/Renderer.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TrailRenderer.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_RENDERER_CALL(name) "OrvexEngine.Renderer::" name

InternalCallBinding<bool(const Renderer*)> gGetEnabled(ORVEX_RENDERER_CALL("get_enabled()"));
InternalCallBinding<void(Renderer*, bool)> gSetEnabled(ORVEX_RENDERER_CALL("set_enabled(System.Boolean)"));
InternalCallBinding<Ref<ScriptingObject>(Renderer*)> gGetMaterial(ORVEX_RENDERER_CALL("get_material()"));
InternalCallBinding<void(Renderer*, ScriptingObject*)>
    gSetMaterial(ORVEX_RENDERER_CALL("set_material(OrvexEngine.Material)"));
InternalCallBinding<Ref<ScriptingObject>(const Renderer*)>
    gGetSharedMaterial(ORVEX_RENDERER_CALL("get_sharedMaterial()"));
InternalCallBinding<void(Renderer*, ScriptingObject*)>
    gSetSharedMaterial(ORVEX_RENDERER_CALL("set_sharedMaterial(OrvexEngine.Material)"));
InternalCallBinding<void(Renderer*, ScriptingArray*)>
    gSetSharedMaterials(ORVEX_RENDERER_CALL("set_sharedMaterials(OrvexEngine.Material[])"));
InternalCallBinding<Bounds(const Renderer*)> gGetBounds(ORVEX_RENDERER_CALL("get_bounds()"));
InternalCallBinding<bool(const Renderer*)> gGetIsVisible(ORVEX_RENDERER_CALL("get_isVisible()"));
InternalCallBinding<void(Renderer*, const ScriptString&)>
    gSetSortingLayerName(ORVEX_RENDERER_CALL("set_sortingLayerName(System.String)"));
InternalCallBinding<int32_t(const Renderer*)> gGetSortingOrder(ORVEX_RENDERER_CALL("get_sortingOrder()"));
InternalCallBinding<void(Renderer*, int32_t)> gSetSortingOrder(ORVEX_RENDERER_CALL("set_sortingOrder(System.Int32)"));

#undef ORVEX_RENDERER_CALL

Ref<Material> AsMaterial(const Ref<ScriptingObject>& object)
{
    return Ref<Material>(dynamic_cast<Material*>(object.Get()));
}
} // namespace

bool Renderer::get_enabled() const { return gGetEnabled(this); }
void Renderer::set_enabled(bool value) { gSetEnabled(this, value); }
Ref<Material> Renderer::get_material() { return AsMaterial(gGetMaterial(this)); }
void Renderer::set_material(const Ref<Material>& value) { gSetMaterial(this, value.Get()); }
Ref<Material> Renderer::get_sharedMaterial() const { return AsMaterial(gGetSharedMaterial(this)); }
void Renderer::set_sharedMaterial(const Ref<Material>& value) { gSetSharedMaterial(this, value.Get()); }
void Renderer::set_sharedMaterials(const ScriptArray<Ref<Material>>& value)
{
    gSetSharedMaterials(this, value.GetObject());
}
Bounds Renderer::get_bounds() const { return gGetBounds(this); }
bool Renderer::get_isVisible() const { return gGetIsVisible(this); }
void Renderer::set_sortingLayerName(const ScriptString& value) { gSetSortingLayerName(this, value); }
int32_t Renderer::get_sortingOrder() const { return gGetSortingOrder(this); }
void Renderer::set_sortingOrder(int32_t value) { gSetSortingOrder(this, value); }

ORVEX_SCRIPT_CLASS(Renderer, "OrvexEngine.dll", "OrvexEngine", "Renderer", Component, kTypeAttributePublic)
{
    ORVEX_METHOD(get_enabled);
    ORVEX_METHOD(set_enabled);
    ORVEX_METHOD(get_material);
    ORVEX_METHOD(set_material);
    ORVEX_METHOD(get_sharedMaterial);
    ORVEX_METHOD(set_sharedMaterial);
    ORVEX_METHOD(set_sharedMaterials);
    ORVEX_METHOD(get_bounds);
    ORVEX_METHOD(get_isVisible);
    ORVEX_METHOD(set_sortingLayerName);
    ORVEX_METHOD(get_sortingOrder);
    ORVEX_METHOD(set_sortingOrder);
}

void DefineRendererClasses()
{
    Renderer::StaticClass();
    SpriteRenderer::StaticClass();
    TrailRenderer::StaticClass();
    Sprite::StaticClass();
    MeshFilter::StaticClass();
    MeshRenderer::StaticClass();
}
} // namespace OrvexEngine
