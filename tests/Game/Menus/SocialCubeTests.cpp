#include <cmath>
#include <string>
#include <vector>
#include "MenuWidgetsTestSupport.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuWidgetSettings.h"
#include "Game/Menus/PopupBase2.h"
#include "Game/Menus/SocialButton.h"
#include "Game/Menus/SocialCube.h"
#include "Game/Menus/SocialCubeItem.h"
#include "Game/Menus/SocialCubePopup.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/iOS/DeviceServices.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
namespace
{
using OrvexEngine::Vector3;

class SocialCubeTest : public MenuWidgetsSceneTest
{
protected:
    void SetUp() override
    {
        MenuWidgetsSceneTest::SetUp();
        ClearOpenedURLs();
    }
    void TearDown() override
    {
        ClearOpenedURLs();
        Game::MenuWidgetSettings::Reset();
        for (const Ref<OrvexEngine::MeshRenderer>& quad : quads)
            if (quad)
                OrvexEngine::Object::DestroyImmediate(RefAs<OrvexEngine::Object>(quad->get_material()));
        quads.clear();
        MenuWidgetsSceneTest::TearDown();
        for (Ref<OrvexEngine::Material>& material : materials)
            OrvexEngine::Object::DestroyImmediate(RefAs<OrvexEngine::Object>(material));
        materials.clear();
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        m_Shader = nullptr;
    }
    // A material whose shader has a main texture.
    Ref<OrvexEngine::Material> QuadMaterial()
    {
        if (m_Shader == nullptr)
        {
            m_Shader = static_cast<::Shader*>(::Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
            m_Shader->SetScriptText("Shader \"Test/Render Target\" { Properties { _MainTex (\"t\", 2D) = \"white\" {} } "
                                    "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
        }
        Ref<OrvexEngine::Shader> shader(dynamic_cast<OrvexEngine::Shader*>(GetManagedWrapperOfObject(m_Shader)));
        materials.push_back(NewScriptObject<OrvexEngine::Material>(shader));
        return materials.back();
    }
    // Links "link0" ... with addresses https://social.example/0 ... and icons of their own.
    void GiveLinks(const Ref<Game::MenuController>& menu, int count)
    {
        menu->socialCubeItems = ScriptArray<Ref<Game::SocialCubeItem>>::New(count);
        for (int i = 0; i < count; ++i)
        {
            Ref<Game::SocialCubeItem> item = NewScriptObject<Game::SocialCubeItem>();
            item->id = ScriptString("link" + std::to_string(i));
            item->url = ScriptString("https://social.example/" + std::to_string(i));
            item->selectedIcon = sprites.Of("links", std::to_string(i) + "_sel");
            item->unselectedIcon = sprites.Of("links", std::to_string(i));
            menu->socialCubeItems.Set(i, item);
        }
    }
    Ref<OrvexEngine::GameObject> Child(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        Ref<OrvexEngine::GameObject> child = New(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    // The cube as the menu scene holds it: the turning pivot first, with the four faces,
    // then its camera and the quad that shows the camera's picture.
    Ref<Game::SocialCube> MakeCube(float speed = 1.0f,
                                   Game::RenderTextureResolution resolution = Game::RenderTextureResolution::DEFAULT,
                                   OrvexEngine::RenderTextureFormat format = OrvexEngine::RenderTextureFormat::Default)
    {
        Ref<OrvexEngine::GameObject> root = New("SocialCube");
        root->SetActive(false);
        root->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<OrvexEngine::GameObject> pivot = Child(root, "CubePivot");
        faces.clear();
        for (int k = 0; k < 4; ++k)
            faces.push_back(Child(pivot, ("Icon_" + std::to_string(k)).c_str())->AddComponent<OrvexEngine::SpriteRenderer>());
        camera = Child(root, "CameraRT")->AddComponent<OrvexEngine::Camera>();
        camera->set_enabled(false);
        // A wide aspect of its own, which the cube's square picture must replace.
        camera->set_aspect(2.0f);
        Ref<OrvexEngine::MeshRenderer> quad = Child(root, "RenderTarget")->AddComponent<OrvexEngine::MeshRenderer>();
        quad->set_sharedMaterial(QuadMaterial());
        target = quad;
        quads.push_back(quad);
        Ref<Game::SocialCube> cube = root->AddComponent<Game::SocialCube>();
        cube->cubeSpeed = speed;
        cube->renderTextureResolution = resolution;
        cube->renderTextureFormat = format;
        root->SetActive(true);
        Frame(0.0);
        return cube;
    }
    // The link number on each face ("-" for none).
    std::string Faces() const
    {
        std::string shown;
        for (const Ref<OrvexEngine::SpriteRenderer>& face : faces)
        {
            Ref<OrvexEngine::Sprite> sprite = face->get_sprite();
            shown += sprite ? std::string(sprite->get_name().View()).substr(6) : std::string("-");
            shown += " ";
        }
        return shown;
    }

    std::vector<Ref<OrvexEngine::SpriteRenderer>> faces;
    Ref<OrvexEngine::Camera> camera;
    Ref<OrvexEngine::MeshRenderer> target;
    std::vector<Ref<OrvexEngine::MeshRenderer>> quads;
    std::vector<Ref<OrvexEngine::Material>> materials;

private:
    ::Shader* m_Shader = nullptr;
};

// The texture's surfaces need a device that renders to textures: the picture test has one.
TEST_F(SocialCubeTest, TheCubesCameraAndScreenShareItsOwnRenderTexture)
{
    GiveLinks(MakeMenu(), 2);
    struct Case
    {
        Game::RenderTextureResolution resolution;
        OrvexEngine::RenderTextureFormat format;
        int32_t side;
    };
    for (const Case& c : {Case{Game::RenderTextureResolution::DEFAULT, OrvexEngine::RenderTextureFormat::ARGB32, 256},
                          Case{Game::RenderTextureResolution::VERYLOW, OrvexEngine::RenderTextureFormat::RGB565, 64},
                          Case{Game::RenderTextureResolution::LOW, OrvexEngine::RenderTextureFormat::ARGBHalf, 128},
                          Case{Game::RenderTextureResolution::HIGH, OrvexEngine::RenderTextureFormat::ARGB32, 512}})
    {
        SCOPED_TRACE(c.side);
        Ref<Game::SocialCube> cube = MakeCube(1.0f, c.resolution, c.format);
        ASSERT_TRUE(cube->rt);
        EXPECT_EQ(c.side, cube->rt->get_width());
        EXPECT_EQ(c.side, cube->rt->get_height());
        EXPECT_EQ(c.format, cube->rt->get_format());
        EXPECT_EQ(camera->get_targetTexture().Get(), cube->rt.Get());
        EXPECT_FLOAT_EQ(1.0f, camera->get_aspect());
        EXPECT_EQ(target->get_material()->GetTexture(ScriptString("_MainTex")).Get(),
                  static_cast<OrvexEngine::Texture*>(cube->rt.Get()));
        EXPECT_TRUE(cube->isInitialized);

        cube->get_gameObject()->SetActive(false);
    }
}

TEST_F(SocialCubeTest, FacesStartWithTheLinksAfterTheFirstAndChangeEachQuarterTurn)
{
    GiveLinks(MakeMenu(), 5);
    Ref<Game::SocialCube> cube = MakeCube();
    EXPECT_EQ("1 2 3 4 ", Faces());

    // 1.2 degrees a frame: the first whole degree changes face 0 to link 0.
    Frame(0.02);
    EXPECT_EQ("0 2 3 4 ", Faces());
    struct Change
    {
        float rotation;
        std::string faces;
    };
    std::vector<Change> changes;
    std::string last = Faces();
    for (int frame = 0; frame < 600 && changes.size() < 6; ++frame)
    {
        Frame(0.02);
        if (Faces() != last)
            changes.push_back(Change{cube->currentRotation, last = Faces()});
    }
    // Then at 90, 180, 270 and 360 degrees, the faces in turn and the links cyclically; a
    // new turn starts with no change at its first degree.
    ASSERT_EQ(6u, changes.size());
    const char* expected[] = {"0 1 3 4 ", "0 1 2 4 ", "0 1 2 3 ", "4 1 2 3 ", "4 0 2 3 ", "4 0 1 3 "};
    const float at[] = {90.0f, 180.0f, 270.0f, 360.0f, 90.0f, 180.0f};
    for (size_t i = 0; i < changes.size(); ++i)
    {
        EXPECT_EQ(expected[i], changes[i].faces) << i;
        EXPECT_GE(changes[i].rotation, at[i] - 1e-3f) << i;
        EXPECT_LT(changes[i].rotation, at[i] + 1.2f) << i;
    }
}

TEST_F(SocialCubeTest, TheCubeTurnsAboutItsUpAxisAndALongFrameCountsAsAFiftieth)
{
    GiveLinks(MakeMenu(), 2);
    Ref<Game::SocialCube> cube = MakeCube(2.0f);
    const float before = cube->currentRotation;
    Frame(0.1);
    EXPECT_NEAR(2.4f, cube->currentRotation - before, 1e-4f);
    Frame(0.01);
    EXPECT_NEAR(3.6f, cube->currentRotation - before, 1e-4f);
    const OrvexEngine::Quaternion expected = OrvexEngine::Quaternion::AngleAxis(cube->currentRotation, Vector3::get_up());
    const OrvexEngine::Quaternion turned = cube->cubeTransform->get_rotation();
    EXPECT_NEAR(std::fabs(OrvexEngine::Quaternion::Dot(expected, turned)), 1.0f, 1e-5f);
    EXPECT_EQ(cube->cubeTransform->get_gameObject()->get_name().View(), "CubePivot");

    // A whole turn starts again at 0 with a frame that does not turn.
    cube->currentRotation = 360.0f;
    Frame(0.02);
    EXPECT_EQ(0.0f, cube->currentRotation);
    Frame(0.02);
    EXPECT_NEAR(2.4f, cube->currentRotation, 1e-4f);
}

TEST_F(SocialCubeTest, ACubeWithoutLinksShowsNothingAndStandsStill)
{
    MakeMenu();
    Ref<Game::SocialCube> cube = MakeCube();
    EXPECT_TRUE(cube->isInitialized);
    EXPECT_EQ("- - - - ", Faces());
    Frame(0.02);
    Frame(0.02);
    EXPECT_EQ(0.0f, cube->currentRotation);
    EXPECT_FALSE(cube->GetNextItem());
    cube->get_gameObject()->SetActive(false);
    cube->get_gameObject()->SetActive(true);
    EXPECT_EQ("- - - - ", Faces());
}

TEST_F(SocialCubeTest, ReenabledFacesTakeTheNextLinksAndTheSelectedLookIsASetting)
{
    GiveLinks(MakeMenu(), 3);
    Ref<Game::SocialCube> cube = MakeCube();
    EXPECT_EQ("1 2 0 1 ", Faces());
    cube->useUnselectedSprite = false;
    cube->get_gameObject()->SetActive(false);
    cube->get_gameObject()->SetActive(true);
    EXPECT_EQ("2_sel 0_sel 1_sel 2_sel ", Faces());
}

TEST_F(SocialCubeTest, ATapOpensTheSocialPopupAndOnlyTheMainMenuHasLinks)
{
    Ref<Game::MenuController> menu = MakeMenu();
    GiveLinks(menu, 2);
    Ref<Game::SocialCube> cube = MakeCube();
    cube->OnButtonUp();
    EXPECT_EQ(Game::MenuPopup::SOCIAL, Game::MenuControllerParent::get_currentPopupOpened());
    EXPECT_EQ(2, Game::SocialCube::GetAllSocialItems().Length());
    Game::MenuControllerParent::currentMenuController = nullptr;
    EXPECT_TRUE(Game::SocialCube::GetAllSocialItems().IsNull());
}

// The menu scene stores the links' ids and icons; their addresses are settings, found by id
// when the menu wakes. A link the settings do not know keeps the address it was stored with.
TEST_F(SocialCubeTest, TheLinksAddressesComeFromTheSettingsByTheirIds)
{
    Game::MenuWidgetSettings::socialLinkAddresses = {{"link1", "https://settings.example/second"}};
    Ref<OrvexEngine::GameObject> root = New("MainMenu");
    root->SetActive(false);
    Ref<Game::MenuController> menu = root->AddComponent<Game::MenuController>();
    GiveLinks(menu, 3);
    menu->socialCubeItems.Get(2)->id = ScriptString();
    root->SetActive(true);
    EXPECT_EQ("https://social.example/0", menu->socialCubeItems.Get(0)->url.View());
    EXPECT_EQ("https://settings.example/second", menu->socialCubeItems.Get(1)->url.View());
    EXPECT_EQ("https://social.example/2", menu->socialCubeItems.Get(2)->url.View());
    ASSERT_NE(nullptr, Game::MenuWidgetSettings::SocialLinkAddress("link1"));
    EXPECT_EQ(nullptr, Game::MenuWidgetSettings::SocialLinkAddress("link0"));
}

class SocialPopupTest : public SocialCubeTest
{
protected:
    // The link button template, with the given key.
    Ref<OrvexEngine::GameObject> Template(const char* id)
    {
        Ref<OrvexEngine::GameObject> button = New("SocialButton");
        button->SetActive(false);
        button->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<OrvexEngine::GameObject> icon = Child(button, "Icon");
        icon->AddComponent<OrvexEngine::SpriteRenderer>();
        // With its script asset, so that copies keep the component.
        Ref<Game::SocialButton> script = Script<Game::SocialButton>(button);
        script->IconHolder = icon;
        script->id = ScriptString(id);
        button->get_transform()->set_position(Vector3(50.0f, 50.0f, 0.0f));
        button->SetActive(true);
        return button;
    }
    Ref<Game::SocialCubePopup> MakePopup(const Ref<OrvexEngine::GameObject>& buttonTemplate)
    {
        Ref<OrvexEngine::GameObject> root = New("SocialPopup");
        root->SetActive(false);
        root->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
        Ref<Game::SocialCubePopup> popup = root->AddComponent<Game::SocialCubePopup>();
        popup->socialButtonTemplate = buttonTemplate;
        root->SetActive(true);
        Frame();
        return popup;
    }
    std::vector<Ref<Game::SocialButton>> Buttons(const Ref<Game::SocialCubePopup>& popup)
    {
        std::vector<Ref<Game::SocialButton>> buttons;
        Ref<OrvexEngine::Transform> t = popup->get_transform();
        for (int32_t i = 0; i < t->get_childCount(); ++i)
            buttons.push_back(t->GetChild(i)->get_gameObject()->GetComponent<Game::SocialButton>());
        return buttons;
    }
};

TEST_F(SocialPopupTest, LinkButtonsStandOneUnitApartAroundTheCentre)
{
    Ref<Game::MenuController> menu = MakeMenu();
    struct Case
    {
        int links;
        std::vector<float> offsets;
    };
    for (const Case& c : {Case{3, {-1.5f, -0.5f, 0.5f}}, Case{4, {-2.0f, -1.0f, 0.0f, 1.0f}}, Case{0, {}}})
    {
        SCOPED_TRACE(c.links);
        GiveLinks(menu, c.links);
        Ref<Game::SocialCubePopup> popup = MakePopup(Template("link0"));
        std::vector<Ref<Game::SocialButton>> buttons = Buttons(popup);
        ASSERT_EQ(c.offsets.size(), buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            const Vector3 at = buttons[i]->get_transform()->get_position();
            EXPECT_NEAR(2.0f + c.offsets[i], at.x, 1e-5f);
            EXPECT_NEAR(1.0f, at.y, 1e-5f);
        }
        EXPECT_TRUE(popup->get_isVisible() || !popup->get_scaleAnimation()) << "the base start-up ran";
        popup->get_gameObject()->SetActive(false);
    }
}

// A popup opens with its scale tweened up from nothing: its link buttons are laid out in its
// own frame, so that they stand one unit apart at the popup's full size, at a size of their own.
TEST_F(SocialPopupTest, ButtonsMadeWhileThePopupIsScaledToNothingStandInItsLayout)
{
    Ref<Game::MenuController> menu = MakeMenu();
    GiveLinks(menu, 3);
    Ref<OrvexEngine::GameObject> buttonTemplate = Template("link0");
    buttonTemplate->get_transform()->set_localScale(Vector3(0.8f, 0.8f, 1.0f));
    Ref<OrvexEngine::GameObject> root = New("SocialPopup");
    root->SetActive(false);
    root->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
    root->get_transform()->set_localScale(Vector3(0.0f, 0.0f, 1.0f));
    Ref<Game::SocialCubePopup> popup = root->AddComponent<Game::SocialCubePopup>();
    popup->socialButtonTemplate = buttonTemplate;
    root->SetActive(true);
    Frame();
    root->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    std::vector<Ref<Game::SocialButton>> buttons = Buttons(popup);
    ASSERT_EQ(3u, buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const Vector3 at = buttons[i]->get_transform()->get_position();
        EXPECT_NEAR(2.0f + float(i) - 1.5f, at.x, 1e-5f);
        EXPECT_NEAR(1.0f, at.y, 1e-5f);
        // The button's own press scaling has begun from the template's size.
        const float size = buttons[i]->get_transform()->get_lossyScale().x;
        EXPECT_TRUE(std::isfinite(size) && size >= 0.8f - 1e-5f && size <= 1.0f) << size;
    }
}

TEST_F(SocialPopupTest, EachCopyOpensItsOwnLink)
{
    GiveLinks(MakeMenu(), 3);
    Ref<Game::SocialCubePopup> popup = MakePopup(Template("link0"));
    std::vector<Ref<Game::SocialButton>> buttons = Buttons(popup);
    ASSERT_EQ(3u, buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ("link" + std::to_string(i), std::string(buttons[i]->id.View()));
        EXPECT_EQ(buttons[i]->unselectedIcon.Get(), sprites.Of("links", std::to_string(i)).Get());
        EXPECT_EQ(buttons[i]->selectedIcon.Get(), sprites.Of("links", std::to_string(i) + "_sel").Get());
        buttons[i]->OnButtonUp();
    }
    EXPECT_EQ((std::vector<std::string>{"https://social.example/0", "https://social.example/1", "https://social.example/2"}),
              GetOpenedURLs());
}

TEST_F(SocialPopupTest, AButtonFindsItsLinkByKeyAndAnUnknownKeyOpensNothing)
{
    GiveLinks(MakeMenu(), 3);
    Ref<Game::SocialButton> known = Template("link2")->GetComponent<Game::SocialButton>();
    EXPECT_EQ("https://social.example/2", std::string(known->url.View()));
    EXPECT_EQ(known->unselectedIcon.Get(), sprites.Of("links", "2").Get());
    EXPECT_EQ(known->IconHolder->GetComponent<OrvexEngine::SpriteRenderer>()->get_sprite().Get(),
              sprites.Of("links", "2").Get());

    // Keys compare exactly.
    Ref<Game::SocialButton> unknown = Template("LINK2")->GetComponent<Game::SocialButton>();
    EXPECT_EQ("", std::string(unknown->url.View()));
    EXPECT_FALSE(unknown->unselectedIcon);
    LogCapture log;
    unknown->OnButtonUp();
    known->OnButtonUp();
    EXPECT_EQ((std::vector<std::string>{"https://social.example/2"}), GetOpenedURLs());
}
} // namespace
} // namespace menutest
