#include "Runtime/Scripting/Bindings/RendererNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/Bindings/MathValueConversion.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

using OrvexEngine::Bounds;
using OrvexEngine::Color;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;

namespace
{
Renderer& SelfRenderer(const ScriptingObject* self)
{
    return NativeAs<Renderer>(self);
}

// The instance ID a material argument stands for: the one in the handle, even for a
// destroyed material; 0 for none.
InstanceID MaterialIDOf(const ScriptingObject* material)
{
    return material != nullptr ? material->GetInstanceID() : 0;
}

bool GetEnabled(const ScriptingObject* self) { return SelfRenderer(self).GetEnabled(); }
void SetEnabled(ScriptingObject* self, bool value) { SelfRenderer(self).SetEnabled(value); }

Ref<ScriptingObject> GetMaterial(ScriptingObject* self)
{
    return WrapperOf(SelfRenderer(self).GetMaterial(0, false));
}

void SetMaterial(ScriptingObject* self, ScriptingObject* material)
{
    SetSharedMaterialFromScript(SelfRenderer(self), PPtr<Material>(MaterialIDOf(material)));
}

Ref<ScriptingObject> GetSharedMaterial(const ScriptingObject* self)
{
    return WrapperOf(GetSharedMaterialFromScript(SelfRenderer(self)).Get());
}

void SetSharedMaterials(ScriptingObject* self, ScriptingArray* materials)
{
    Renderer& renderer = SelfRenderer(self);
    const int32_t count = materials != nullptr ? materials->GetLength() : 0;
    dynamic_array<PPtr<Material>> references(kMemTempAlloc);
    references.resize(size_t(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i)
    {
        // A destroyed material leaves an empty slot.
        Material* material = PPtr<Material>(MaterialIDOf(materials->GetReference(i))).Get();
        references[size_t(i)] = PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0);
    }
    if (const char* error = SetSharedMaterialsFromScript(renderer, references.data(), count, materials == nullptr))
        RaiseNullReferenceException(error);
}

Bounds GetBounds(ScriptingObject* self)
{
    Renderer& renderer = SelfRenderer(self);
    const AABB box = renderer.GetWorldAABB();
    // A box without extent is no box: the all-zero one, not one at the object.
    if (box.m_Extent.x <= 0.0f && box.m_Extent.y <= 0.0f && box.m_Extent.z <= 0.0f)
        return Bounds();
    return Convert<Bounds>(box);
}

bool GetIsVisible(const ScriptingObject* self) { return SelfRenderer(self).IsVisibleInScene(); }

void SetSortingLayerName(ScriptingObject* self, const ScriptString& name)
{
    SelfRenderer(self).SetSortingLayerName(name.IsNull() ? "" : name.CStr());
}

int32_t GetSortingOrder(const ScriptingObject* self) { return SelfRenderer(self).GetSortingOrder(); }
void SetSortingOrder(ScriptingObject* self, int32_t value) { SetSortingOrderFromScript(SelfRenderer(self), value); }

MeshFilter& SelfMeshFilter(const ScriptingObject* self)
{
    return NativeAs<MeshFilter>(self);
}

Ref<ScriptingObject> GetMesh(ScriptingObject* self)
{
    return WrapperOf(SelfMeshFilter(self).GetInstantiatedMesh());
}

void SetMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    MeshFilter& filter = SelfMeshFilter(self);
    filter.SetSharedMesh(PPtr<Mesh>(static_cast<Mesh*>(OptionalNativeOfClass(mesh, ClassID(Mesh)))));
}

SpriteRenderer& SelfSpriteRenderer(const ScriptingObject* self)
{
    return NativeAs<SpriteRenderer>(self);
}

Ref<ScriptingObject> GetSprite(const ScriptingObject* self)
{
    return WrapperOf(SelfSpriteRenderer(self).GetSprite().Get());
}

void SetSprite(ScriptingObject* self, ScriptingObject* sprite)
{
    SpriteRenderer& renderer = SelfSpriteRenderer(self);
    renderer.SetSprite(PPtr<Sprite>(sprite != nullptr ? sprite->GetInstanceID() : 0));
}

void GetColor(const ScriptingObject* self, Color& out)
{
    const ColorRGBAf& color = SelfSpriteRenderer(self).GetColor();
    out = Color(color.r, color.g, color.b, color.a);
}

void SetColor(ScriptingObject* self, Color& value)
{
    SelfSpriteRenderer(self).SetColor(ColorRGBAf(value.r, value.g, value.b, value.a));
}

float GetTrailTime(const ScriptingObject* self) { return NativeAs<TrailRenderer>(self).GetTime(); }
void SetTrailTime(ScriptingObject* self, float value) { NativeAs<TrailRenderer>(self).SetTime(value); }

Sprite& SelfSprite(const ScriptingObject* self)
{
    return NativeAs<Sprite>(self);
}

Bounds GetSpriteBounds(const ScriptingObject* self)
{
    return Convert<Bounds>(SelfSprite(self).GetBounds(Vector2f(0.0f, 0.0f)));
}

Rect GetSpriteRect(const ScriptingObject* self)
{
    const Rectf& rect = SelfSprite(self).GetRect();
    return Rect(rect.x, rect.y, rect.width, rect.height);
}

Ref<ScriptingObject> GetSpriteTexture(const ScriptingObject* self)
{
    return WrapperOf(SelfSprite(self).GetRenderData().texture.Get());
}

Rect GetTextureRect(const ScriptingObject* self)
{
    const SpriteRenderData& data = SelfSprite(self).GetRenderData();
    if (!data.IsRectanglePacked())
        RaiseOrvexException("Sprite is not rectangle-packed. TextureRect is invalid.");
    return Rect(data.textureRect.x, data.textureRect.y, data.textureRect.width, data.textureRect.height);
}

void GetTextureRectOffset(ScriptingObject* sprite, Vector2& out)
{
    const SpriteRenderData& data = SelfSprite(sprite).GetRenderData();
    if (!data.IsRectanglePacked())
        RaiseOrvexException("Sprite is not rectangle-packed. TextureRectOffset is invalid.");
    out = Vector2(data.textureRectOffset.x, data.textureRectOffset.y);
}
} // namespace

void RegisterRendererNatives()
{
    RegisterInternalCall("OrvexEngine.Renderer::get_enabled", &GetEnabled);
    RegisterInternalCall("OrvexEngine.Renderer::set_enabled", &SetEnabled);
    RegisterInternalCall("OrvexEngine.Renderer::get_material", &GetMaterial);
    RegisterInternalCall("OrvexEngine.Renderer::set_material", &SetMaterial);
    RegisterInternalCall("OrvexEngine.Renderer::get_sharedMaterial", &GetSharedMaterial);
    RegisterInternalCall("OrvexEngine.Renderer::set_sharedMaterial", &SetMaterial);
    RegisterInternalCall("OrvexEngine.Renderer::set_sharedMaterials", &SetSharedMaterials);
    RegisterInternalCall("OrvexEngine.Renderer::get_bounds", &GetBounds);
    RegisterInternalCall("OrvexEngine.Renderer::get_isVisible", &GetIsVisible);
    RegisterInternalCall("OrvexEngine.Renderer::set_sortingLayerName", &SetSortingLayerName);
    RegisterInternalCall("OrvexEngine.Renderer::get_sortingOrder", &GetSortingOrder);
    RegisterInternalCall("OrvexEngine.Renderer::set_sortingOrder", &SetSortingOrder);
    RegisterInternalCall("OrvexEngine.MeshFilter::get_mesh", &GetMesh);
    RegisterInternalCall("OrvexEngine.MeshFilter::set_mesh", &SetMesh);
    RegisterInternalCall("OrvexEngine.SpriteRenderer::GetSprite_INTERNAL", &GetSprite);
    RegisterInternalCall("OrvexEngine.SpriteRenderer::SetSprite_INTERNAL", &SetSprite);
    RegisterInternalCall("OrvexEngine.SpriteRenderer::INTERNAL_get_color", &GetColor);
    RegisterInternalCall("OrvexEngine.SpriteRenderer::INTERNAL_set_color", &SetColor);
    RegisterInternalCall("OrvexEngine.TrailRenderer::get_time", &GetTrailTime);
    RegisterInternalCall("OrvexEngine.TrailRenderer::set_time", &SetTrailTime);
    RegisterInternalCall("OrvexEngine.Sprite::get_bounds", &GetSpriteBounds);
    RegisterInternalCall("OrvexEngine.Sprite::get_rect", &GetSpriteRect);
    RegisterInternalCall("OrvexEngine.Sprite::get_texture", &GetSpriteTexture);
    RegisterInternalCall("OrvexEngine.Sprite::get_textureRect", &GetTextureRect);
    RegisterInternalCall("OrvexEngine.Sprite::Internal_GetTextureRectOffset", &GetTextureRectOffset);
}
