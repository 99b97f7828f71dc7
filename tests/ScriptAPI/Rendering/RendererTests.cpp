#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TrailRenderer.h"
#include "ScriptAPI/Texture2D.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
class RendererApiTest : public renderingtest::RenderingApiTest
{
protected:
    Ref<api::SpriteRenderer> NewSpriteRenderer(const char* name = "Sprite")
    {
        return New(name)->AddComponent<api::SpriteRenderer>();
    }
    static int32_t MaterialCount(const Ref<api::Renderer>& renderer)
    {
        return static_cast<Renderer*>(NativeOf(renderer))->GetMaterialCount();
    }
    static std::string Name(const Ref<api::Material>& material)
    {
        return material == nullptr ? "null" : std::string(material->get_name().View());
    }
};
} // namespace

TEST_F(RendererApiTest, SortingOrderIsHeldInSixteenBits)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    const struct
    {
        int32_t set;
        int32_t read;
    } cases[] = {{40000, -25536}, {65535, -1}, {-1, -1}, {32767, 32767}, {-32768, -32768}, {65536 + 7, 7}};
    for (const auto& c : cases)
    {
        renderer->set_sortingOrder(c.set);
        EXPECT_EQ(c.read, renderer->get_sortingOrder()) << c.set;
    }
}

TEST_F(RendererApiTest, AnUnknownSortingLayerNameSelectsTheDefaultLayer)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    Renderer& native = *static_cast<Renderer*>(NativeOf(renderer));
    for (const char* name : {"", "NoSuchLayer", "Default"})
    {
        renderer->set_sortingLayerName(ScriptString(name));
        EXPECT_EQ(0, native.GetSortingLayerID()) << name;
    }
    renderer->set_sortingLayerName(ScriptString());
    EXPECT_EQ(0, native.GetSortingLayerID());
}

TEST_F(RendererApiTest, SharedMaterialsNullRaisesAndKeepsTheList)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    Ref<api::Material> material = NewMaterial();
    renderer->set_sharedMaterial(material);
    EXPECT_EQ("material array is null",
              RaisedMessage<NullReferenceException>([&] { renderer->set_sharedMaterials(nullptr); }));
    EXPECT_TRUE(renderer->get_sharedMaterial() == material);
}

TEST_F(RendererApiTest, SharedMaterialsReplaceTheListAndEmptyTheSlotsOfDestroyedMaterials)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    Ref<api::Material> kept = NewMaterial();
    Ref<api::Material> gone = NewMaterial();
    gone->set_name(ScriptString("Gone"));
    auto materials = ScriptArray<Ref<api::Material>>::New(3);
    materials.Set(0, gone);
    materials.Set(1, kept);
    api::Object::DestroyImmediate(gone);
    renderer->set_sharedMaterials(materials);
    EXPECT_EQ(3, MaterialCount(renderer));
    Renderer& native = *static_cast<Renderer*>(NativeOf(renderer));
    EXPECT_EQ(0, native.GetMaterialReference(0).GetInstanceID());
    EXPECT_EQ(kept->GetInstanceID(), native.GetMaterialReference(1).GetInstanceID());
    EXPECT_EQ(0, native.GetMaterialReference(2).GetInstanceID());
    EXPECT_EQ(nullptr, renderer->get_sharedMaterial());
}

TEST_F(RendererApiTest, SharedMaterialOfARendererWithoutOneIsNullAndAssigningMakesTheSlot)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    static_cast<Renderer*>(NativeOf(renderer))->SetMaterialCount(0);
    EXPECT_EQ(nullptr, renderer->get_sharedMaterial());
    Ref<api::Material> material = NewMaterial();
    renderer->set_material(material);
    EXPECT_EQ(1, MaterialCount(renderer));
    EXPECT_TRUE(renderer->get_sharedMaterial() == material) << "stored itself, no copy";
}

TEST_F(RendererApiTest, MaterialReadTwiceIsOneInstanceAndTheSharedOneIsLeftAlone)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    Ref<api::Material> shared = NewMaterial();
    shared->set_name(ScriptString("Tint"));
    shared->set_color(api::Color(1.0f, 0.0f, 0.0f, 1.0f));
    renderer->set_sharedMaterial(shared);

    Ref<api::Material> instance = renderer->get_material();
    ASSERT_NE(nullptr, instance);
    KeepNative(*NativeOf(instance));
    EXPECT_FALSE(instance == shared);
    EXPECT_EQ("Tint (Instance)", Name(instance));
    EXPECT_TRUE(renderer->get_material() == instance);
    EXPECT_TRUE(renderer->get_sharedMaterial() == instance) << "the instance took slot 0";

    instance->set_color(api::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(1.0f, shared->get_color().r);
    EXPECT_EQ(0.0f, shared->get_color().g);
    EXPECT_EQ(1.0f, instance->get_color().g);

    // Assigning afterwards stores what is assigned.
    renderer->set_material(shared);
    EXPECT_TRUE(renderer->get_sharedMaterial() == shared);
}

TEST_F(RendererApiTest, EnabledAndVisibilityReadTheRenderer)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    Renderer& native = *static_cast<Renderer*>(NativeOf(renderer));
    Renderer::ProcessUpdateList();
    EXPECT_TRUE(renderer->get_enabled());
    EXPECT_NE(-1, native.GetSceneHandle()) << "an enabled renderer is drawn";
    renderer->set_enabled(false);
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_FALSE(native.GetEnabled());
    EXPECT_EQ(-1, native.GetSceneHandle()) << "a disabled one leaves the scene's renderer list";
    renderer->set_enabled(true);
    Renderer::ProcessUpdateList();
    EXPECT_NE(-1, native.GetSceneHandle());
    renderer->set_enabled(false);
    EXPECT_FALSE(renderer->get_isVisible()) << "no culling has run";
}

TEST_F(RendererApiTest, BoundsWithoutExtentAreTheZeroBox)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    renderer->get_transform()->set_position(api::Vector3(3.0f, 4.0f, 5.0f));
    const api::Bounds bounds = renderer->get_bounds();
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0, 0, 0}),
              (std::vector<float>{bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z, bounds.m_Extents.x,
                                  bounds.m_Extents.y, bounds.m_Extents.z}));
}

TEST_F(RendererApiTest, SpriteRendererSpriteAndColour)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    EXPECT_EQ(nullptr, renderer->get_sprite());
    Sprite& sprite = MakeObject<Sprite>();
    sprite.SetRect(Rectf(0.0f, 0.0f, 64.0f, 32.0f));
    sprite.SetPixelsToUnits(32.0f);
    Ref<api::Sprite> handle = Handle<api::Sprite>(sprite);
    renderer->set_sprite(handle);
    EXPECT_TRUE(renderer->get_sprite() == handle);
    renderer->set_sprite(nullptr);
    EXPECT_EQ(nullptr, renderer->get_sprite());

    renderer->set_color(api::Color(0.25f, 0.5f, 0.75f, 0.5f));
    const api::Color color = renderer->get_color();
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 0.5f}), (std::vector<float>{color.r, color.g, color.b, color.a}));

    const api::Rect rect = handle->get_rect();
    EXPECT_EQ((std::vector<float>{0, 0, 64, 32}), (std::vector<float>{rect.m_XMin, rect.m_YMin, rect.m_Width, rect.m_Height}));
    const api::Bounds bounds = handle->get_bounds();
    EXPECT_FLOAT_EQ(1.0f, bounds.m_Extents.x);
    EXPECT_FLOAT_EQ(0.5f, bounds.m_Extents.y);
    EXPECT_EQ(nullptr, handle->get_texture().Get());
}

TEST_F(RendererApiTest, ATightlyPackedSpriteHasNoTextureRect)
{
    Sprite& sprite = MakeObject<Sprite>();
    sprite.GetRenderDataForEdit().textureRect = Rectf(2.0f, 3.0f, 4.0f, 5.0f);
    sprite.GetRenderDataForEdit().textureRectOffset = Vector2f(1.0f, 2.0f);
    Ref<api::Sprite> handle = Handle<api::Sprite>(sprite);
    EXPECT_EQ(4.0f, handle->get_textureRect().m_Width);
    EXPECT_EQ(2.0f, handle->get_textureRectOffset().y);
    sprite.GetRenderDataForEdit().settingsRaw = kSpriteTightPacking;
    EXPECT_EQ("Sprite is not rectangle-packed. TextureRect is invalid.",
              RaisedMessage<api::OrvexException>([&] { handle->get_textureRect(); }));
    EXPECT_EQ("Sprite is not rectangle-packed. TextureRectOffset is invalid.",
              RaisedMessage<api::OrvexException>([&] { handle->get_textureRectOffset(); }));
}

TEST_F(RendererApiTest, MeshFilterMeshIsTheFiltersOwnInstance)
{
    Ref<api::GameObject> object = New("Filtered");
    Ref<api::MeshFilter> filter = object->AddComponent<api::MeshFilter>();
    Ref<api::Mesh> empty = filter->get_mesh();
    ASSERT_NE(nullptr, empty) << "never null on a live filter";
    KeepNative(*NativeOf(empty));
    EXPECT_TRUE(filter->get_mesh() == empty);

    Ref<api::Mesh> mesh = NewScriptObject<api::Mesh>();
    mesh->ctor();
    KeepNative(*NativeOf(mesh));
    mesh->set_name(ScriptString("Quad"));
    auto vertices = ScriptArray<api::Vector3>::New(3);
    vertices.Set(1, api::Vector3(1.0f, 0.0f, 0.0f));
    vertices.Set(2, api::Vector3(0.0f, 1.0f, 0.0f));
    mesh->set_vertices(vertices);
    filter->set_mesh(mesh);
    Ref<api::Mesh> instance = filter->get_mesh();
    KeepNative(*NativeOf(instance));
    EXPECT_FALSE(instance == mesh);
    EXPECT_EQ("Quad Instance", std::string(instance->get_name().View()));
    EXPECT_TRUE(filter->get_mesh() == instance);
    EXPECT_EQ(3, instance->get_vertexCount());
    filter->set_mesh(nullptr);
    Ref<api::Mesh> fresh = filter->get_mesh();
    KeepNative(*NativeOf(fresh));
    EXPECT_EQ("Filtered", std::string(fresh->get_name().View())) << "named after the filter";
}

TEST_F(RendererApiTest, ADestroyedRendererRaises)
{
    Ref<api::SpriteRenderer> renderer = NewSpriteRenderer();
    api::Object::DestroyImmediate(renderer);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { renderer->get_enabled(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { renderer->get_color(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { renderer->set_sortingOrder(1); }));
}

TEST_F(RendererApiTest, TrailTimeIsStoredAsGivenAndADestroyedTrailRaises)
{
    Ref<api::TrailRenderer> trail = New("Trail")->AddComponent<api::TrailRenderer>();
    ASSERT_TRUE(bool(trail));
    EXPECT_FLOAT_EQ(trail->get_time(), 5.0f);
    for (float value : {0.25f, 0.0f, -3.0f})
    {
        trail->set_time(value);
        EXPECT_FLOAT_EQ(trail->get_time(), value);
        EXPECT_FLOAT_EQ(static_cast<TrailRenderer*>(NativeOf(trail))->GetTime(), value);
    }
    api::Object::DestroyImmediate(trail);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { trail->get_time(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { trail->set_time(1.0f); }));
}
