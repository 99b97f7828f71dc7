#include <string>
#include <vector>
#include "PadSceneTestSupport.h"
#include "Game/Input/HUDAnalogPad.h"
#include "Game/Input/HUDPad_scale.h"
#include "Game/Input/NormalCamera.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "Kits/WidgetKit/UICamera.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
// Stands in for the menus' screen data: the density factor the test sets.
class ScreenDataStandIn : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ScreenDataStandIn)
public:
    static float get_densityScale() { return density; }
    static float density;
};
float ScreenDataStandIn::density = 1.0f;
} // namespace Game
ORVEX_SCRIPT_CLASS(Game::ScreenDataStandIn, kGameImageName, "", "ScreenData", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(get_densityScale);
}

namespace inputtest
{
namespace
{
using Game::HUDAnalogPad;
using Game::LevelState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// The widget pad as a level's HUD holds it: the base "HUDAnalogPad" at (1, 1) of the GUI
// world with its image "HUDPadBase", the knob widget a child of it; the GUI camera is the
// kit's event camera.
class WidgetPadTest : public PadSceneTest
{
protected:
    void SetUp() override
    {
        PadSceneTest::SetUp();
        Game::LevelAimLink::current = &aim;
        Game::LevelControllerLink::current = &level;
        guiCamera->get_gameObject()->AddComponent<UICamera>();
    }
    void TearDown() override
    {
        UICamera::currentTouch = nullptr;
        Game::ScreenDataStandIn::density = 1.0f;
        for (int32_t id : m_Sprites)
            DestroyObjectImmediate(Object::IDToPointer(id));
        m_Sprites.clear();
        PadSceneTest::TearDown();
    }
    HUDAnalogPad& MakeWidgetPad(bool scroll, const char* baseName = "HUDAnalogPad")
    {
        Ref<OrvexEngine::GameObject> base = New(baseName);
        base->get_transform()->set_position(Vector3(1.0f, 1.0f, 0.0f));
        Ref<OrvexEngine::GameObject> image = New("HUDPadBase");
        image->get_transform()->set_parent(base->get_transform());
        image->AddComponent<UI2DSprite>();
        Ref<OrvexEngine::GameObject> knob = New("Knob");
        knob->get_transform()->set_parent(base->get_transform());
        knob->get_transform()->set_localPosition(Vector3());
        knob->AddComponent<UI2DSprite>();
        knob->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(1.0f, 1.0f));
        Ref<HUDAnalogPad> pad = knob->AddComponent<HUDAnalogPad>();
        pad->isScrollPad = scroll;
        return *pad;
    }
    // The kit's record of a touch at screen pixels, as it holds it while sending messages.
    static void TouchAt(float x, float y)
    {
        UICamera::currentTouch = NewScriptObject<UICamera::MouseOrTouch>();
        UICamera::currentTouch->pos = Vector2(x, y);
    }
    Ref<OrvexEngine::Sprite> NewSprite()
    {
        ::Object* made = ::Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        m_Sprites.push_back(made->GetInstanceID());
        return Ref<OrvexEngine::Sprite>(dynamic_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(made)));
    }

private:
    std::vector<int32_t> m_Sprites;
};
} // namespace

TEST_F(WidgetPadTest, StartFindsTheBaseOnScreenAndDimsBothImages)
{
    HUDAnalogPad& pad = MakeWidgetPad(false);
    Frame();
    // 100 pixels per GUI unit around the screen's centre (320, 480).
    EXPECT_NEAR(420.0f, pad.centerScreenPos.x, 1e-3f);
    EXPECT_NEAR(580.0f, pad.centerScreenPos.y, 1e-3f);
    EXPECT_FLOAT_EQ(0.0f, pad.centerScreenPos.z);
    ASSERT_TRUE(pad.buttonSprite);
    ASSERT_TRUE(pad.baseSprite);
    EXPECT_FLOAT_EQ(0.6f, pad.buttonSprite->get_color().a);
    EXPECT_FLOAT_EQ(0.6f, pad.baseSprite->get_color().a);
}

TEST_F(WidgetPadTest, APressDrivesTheAimByTheLevelStateAndAReleaseInADragShoots)
{
    struct Row
    {
        const char* name;
        bool scroll;
        LevelState state;
        std::vector<std::string> calls;
        int resets;
        int shots;
    };
    const Row rows[] = {
        {"ball moving", false, LevelState::BALLMOVING, {"BallFX", "DragOnPlayer"}, 1, 0},
        {"idle", false, LevelState::IDLE, {"DragOnPlayer"}, 0, 0},
        {"intro", false, LevelState::INTRO, {"DragOnPlayer"}, 0, 0},
        {"drag", false, LevelState::DRAG, {}, 0, 1},
        {"scroll pad, ball moving", true, LevelState::BALLMOVING, {}, 0, 0},
        {"scroll pad, drag", true, LevelState::DRAG, {}, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        aim = AimDouble();
        HUDAnalogPad& pad = MakeWidgetPad(row.scroll);
        Frame();
        level.state = row.state;
        TouchAt(450.0f, 620.0f);
        pad.OnPress(true);
        EXPECT_EQ(row.calls, aim.calls);
        EXPECT_EQ(row.resets, aim.ballResets);
        EXPECT_TRUE(pad.activated);
        EXPECT_FLOAT_EQ(1.0f, pad.buttonSprite->get_color().a);
        EXPECT_FLOAT_EQ(1.0f, pad.baseSprite->get_color().a);
        // The base keeps the depth the camera reports this time.
        EXPECT_NEAR(10.0f, pad.centerScreenPos.z, 1e-3f);
        EXPECT_NEAR(30.0f, pad.targetPos.x, 1e-3f);
        EXPECT_NEAR(40.0f, pad.targetPos.y, 1e-3f);
        Frame();
        EXPECT_NEAR(30.0f, pad.get_transform()->get_localPosition().x, 1e-3f);
        pad.OnPress(false);
        EXPECT_EQ(row.shots, aim.padShots);
        EXPECT_FLOAT_EQ(0.0f, pad.get_transform()->get_localPosition().x);
        EXPECT_FLOAT_EQ(0.6f, pad.buttonSprite->get_color().a);
        OrvexEngine::Object::DestroyImmediate(pad.get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(WidgetPadTest, TheKnobFollowsADragWithinItsRadiusAndGivesTheAxes)
{
    HUDAnalogPad& pad = MakeWidgetPad(false);
    Frame();
    TouchAt(420.0f, 580.0f);
    pad.OnPress(true);
    TouchAt(420.0f + 300.0f, 580.0f);
    pad.OnDrag(Vector2(300.0f, 0.0f));
    EXPECT_NEAR(720.0f, pad.touchPos.x, 1e-3f);
    EXPECT_NEAR(60.0f, pad.targetPos.get_magnitude(), 1e-3f);
    Frame();
    EXPECT_NEAR(pad.targetPos.x / 60.0f, pad.GetAxisX(), 1e-5f);
    EXPECT_NEAR(0.0f, pad.GetAxisY(), 1e-3f);
    pad.ResetPad();
    EXPECT_FLOAT_EQ(0.0f, pad.GetAxisX());
    EXPECT_FLOAT_EQ(0.0f, pad.targetPos.x);
}

TEST_F(WidgetPadTest, TheKitsPressReachesThePad)
{
    HUDAnalogPad& pad = MakeWidgetPad(false);
    level.state = LevelState::IDLE;
    Frame();
    HostTouchRef finger = Down(420.0f, 580.0f);
    Frame();
    EXPECT_TRUE(pad.activated);
    EXPECT_EQ(std::vector<std::string>{"DragOnPlayer"}, aim.calls);
    Up(finger);
    Frame();
}

TEST_F(WidgetPadTest, TheScrollPadHoldsAndReleasesTheViewAndAClickRestartsItsTimer)
{
    HUDAnalogPad& pad = MakeWidgetPad(true);
    Frame();
    // A level camera not awake: its scroll state as the pad leaves it.
    Ref<OrvexEngine::GameObject> holder = New("LevelCamera");
    holder->SetActive(false);
    Ref<Game::NormalCamera> normal = holder->AddComponent<Game::NormalCamera>();
    pad.cameraScript = normal;
    normal->SetScrollingResetCounter(1.5f);
    TouchAt(420.0f, 580.0f);
    pad.OnPress(true);
    EXPECT_FALSE(normal->get_currentlyScrolling());
    EXPECT_FLOAT_EQ(1.5f, normal->get_scrollResetTimer());
    MouseButton(0, true);
    Frame();
    MouseButton(0, false);
    Frame();
    EXPECT_TRUE(normal->get_currentlyScrolling());
    pad.OnClick();
    EXPECT_FALSE(normal->get_currentlyScrolling());
    EXPECT_FLOAT_EQ(0.0f, normal->get_scrollResetTimer());
}

TEST_F(WidgetPadTest, TheBallSpriteIsChosenOnlyUnderTheAimingPadsBase)
{
    struct Row
    {
        const char* base;
        int ballType;
        int expected;
    };
    const Row rows[] = {{"HUDAnalogPad", 0, 0}, {"HUDAnalogPad", 1, 3}, {"HUDAnalogPad", 2, 4},
                        {"HUDAnalogPad", 5, -1}, {"HUDScrollPad", 1, -1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.base) + " " + std::to_string(row.ballType));
        HUDAnalogPad& pad = MakeWidgetPad(false, row.base);
        Frame();
        pad.buttonSprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(5);
        for (int32_t i = 0; i < 5; ++i)
            pad.buttonSprites.Set(i, NewSprite());
        const Ref<OrvexEngine::Sprite> before = pad.buttonSprite->get_sprite2D();
        pad.SetBallSprite(row.ballType);
        const Ref<OrvexEngine::Sprite> expected = row.expected >= 0 ? pad.buttonSprites.Get(row.expected) : before;
        EXPECT_EQ(expected.Get(), pad.buttonSprite->get_sprite2D().Get());
        OrvexEngine::Object::DestroyImmediate(pad.get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(WidgetPadTest, LowDensityScreensShrinkBothPadsAndMoveThemInFromTheEdges)
{
    Game::ScreenDataStandIn::StaticClass();
    for (float density : {0.75f, 1.0f})
    {
        SCOPED_TRACE(density);
        Game::ScreenDataStandIn::density = density;
        HUDAnalogPad& scroll = MakeWidgetPad(true, "HUDScrollPad");
        HUDAnalogPad& analog = MakeWidgetPad(false);
        const Ref<OrvexEngine::GameObject> scrollPad = scroll.get_gameObject();
        const Ref<OrvexEngine::GameObject> analogPad = analog.get_gameObject();
        scrollPad->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
        Ref<Game::HUDPad_scale> scale = New("HUDPads")->AddComponent<Game::HUDPad_scale>();
        scale->scrollPad = scrollPad;
        scale->analogPad = analogPad;
        Frame();
        const bool shrunk = density < 1.0f;
        EXPECT_FLOAT_EQ(shrunk ? 1.5f : 2.0f, scrollPad->get_transform()->get_localScale().z);
        EXPECT_FLOAT_EQ(shrunk ? 0.75f : 1.0f, analogPad->get_transform()->get_localScale().x);
        EXPECT_EQ(shrunk ? 40 : 0, scrollPad->GetComponent<UI2DSprite>()->rightAnchor->absolute);
        EXPECT_EQ(shrunk ? 300 : 0, analogPad->GetComponent<UI2DSprite>()->leftAnchor->absolute);
    }
}
} // namespace inputtest
