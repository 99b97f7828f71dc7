#include <string>
#include "EffectsSceneTestSupport.h"
#include "LevelDisplaysTestSupport.h"
#include "Game/Effects/SceneHelpers.h"
#include "Game/Effects/SnapView.h"
#include "Game/Effects/TextEffect.h"
#include "Game/Effects/Wobbles.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/NormalCamera.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Modules/TextMesh.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace effectstest
{
namespace
{
using OrvexEngine::Vector3;

class TextEffectTest : public EffectsSceneTest
{
protected:
    // A text mesh at (1, 2, 0) with its renderer and the effect, started in one frame.
    Ref<Game::TextEffect> MakeText(Game::TextStyle style, float width, bool sortingComponent)
    {
        source = New("Score");
        source->SetActive(false);
        source->get_transform()->set_position(Vector3(1.0f, 2.0f, 0.0f));
        source->AddComponent<OrvexEngine::MeshRenderer>();
        source->AddComponent<OrvexEngine::TextMesh>()->set_text("12");
        if (sortingComponent)
        {
            Ref<Game::RendererSortingLayer> sorting = Script<Game::RendererSortingLayer>(source);
            sorting->sortingLayerName = "HUD";
            sorting->orderInLayer = 4;
        }
        Ref<Game::TextEffect> effect = Script<Game::TextEffect>(source);
        effect->textStyle = style;
        effect->OutlineWidth = width;
        source->SetActive(true);
        Frame();
        return effect;
    }
    Ref<OrvexEngine::GameObject> source;
};

TEST_F(TextEffectTest, AnOutlinePutsEightCopiesAroundTheTextAndKeepsTheirTextInStep)
{
    Ref<Game::TextEffect> effect = MakeText(Game::TextStyle::Outline, 2.0f, false);
    ASSERT_EQ(effect->shadowMeshs.size(), 8u);
    const float w = 0.1f;
    const Vector3 expected[8] = {Vector3(w, 0, 0), Vector3(-w, 0, 0), Vector3(0, w, 0),  Vector3(0, -w, 0),
                                 Vector3(w, w, 0), Vector3(-w, w, 0), Vector3(w, -w, 0), Vector3(-w, -w, 0)};
    for (size_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        Ref<OrvexEngine::Transform> copy = effect->shadowMeshs[i]->get_transform();
        const Vector3 offset = copy->get_position() - Vector3(1.0f, 2.0f, 0.0f);
        EXPECT_NEAR(offset.x, expected[i].x, 1e-5f);
        EXPECT_NEAR(offset.y, expected[i].y, 1e-5f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
        EXPECT_EQ(copy->get_parent().Get(), source->get_transform().Get());
        EXPECT_EQ(copy->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
        Ref<OrvexEngine::Renderer> renderer = effect->shadowMeshs[i]->GetComponent<OrvexEngine::Renderer>();
        EXPECT_TRUE(renderer->get_enabled());
        EXPECT_EQ(renderer->get_sortingOrder(), -5);
        EXPECT_EQ(std::string(effect->shadowMeshs[i]->GetComponent<OrvexEngine::TextMesh>()->get_text().View()), "12");
    }
    // The template went once the copies were made.
    EXPECT_FALSE(effect->textObject);
    EXPECT_EQ(source->get_transform()->get_childCount(), 8);

    source->GetComponent<OrvexEngine::TextMesh>()->set_text("13");
    Frame();
    for (const Ref<OrvexEngine::GameObject>& copy : effect->shadowMeshs)
        EXPECT_EQ(std::string(copy->GetComponent<OrvexEngine::TextMesh>()->get_text().View()), "13");
    EXPECT_EQ(std::string(effect->lastText.View()), "13");
}

TEST_F(TextEffectTest, AShadowIsOneCopyBehindTheTextInItsSortingLayer)
{
    Ref<Game::TextEffect> effect = MakeText(Game::TextStyle::Shadow, 1.0f, true);
    ASSERT_EQ(effect->shadowMeshs.size(), 1u);
    Ref<OrvexEngine::GameObject> shadow = effect->shadowMeshs[0];
    EXPECT_EQ(std::string(shadow->get_name().View()), "Text Shadow");
    const Vector3 at = shadow->get_transform()->get_position();
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 1.9f, 1e-5f);
    EXPECT_EQ(shadow->get_transform()->get_parent().Get(), source->get_transform().Get());
    Ref<OrvexEngine::Renderer> renderer = shadow->GetComponent<OrvexEngine::Renderer>();
    EXPECT_TRUE(renderer->get_enabled());
    EXPECT_EQ(renderer->get_sortingOrder(), 3);
    EXPECT_EQ(source->get_transform()->get_childCount(), 1);
}

class SnapViewTest : public EffectsSceneTest
{
protected:
    void SetUp() override
    {
        EffectsSceneTest::SetUp();
        previousLevel = Game::LevelDisplaysLink::current;
        Game::LevelDisplaysLink::current = &levelDisplays;
    }
    void TearDown() override
    {
        Game::W8SnapView::set_instance(nullptr);
        Game::SnapView::Destroy();
        Game::SnapView::currentlySnapped = false;
        Game::LevelDisplaysLink::current = previousLevel;
        EffectsSceneTest::TearDown();
        Game::NormalCamera::instance = nullptr;
    }
    // The level's camera on the main camera, in a level from x 0 to 30 with its ball.
    Ref<Game::NormalCamera> LevelCamera()
    {
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 2, "Ball");
        for (const char* border : {"LeftLevelBorder", "BottomLevelBorder"})
            New(border);
        New("RightLevelBorder")->get_transform()->set_position(Vector3(30.0f, 0.0f, 0.0f));
        New("TopLevelBorder")->get_transform()->set_position(Vector3(0.0f, 20.0f, 0.0f));
        New("Ball")->set_tag(ScriptString("Ball"));
        return mainCamera->get_gameObject()->AddComponent<Game::NormalCamera>();
    }
    // Whether the snap handler's pass clamped the camera, put beyond the level's right end,
    // back to its borders.
    bool BordersApplied(Game::WindowsViewStates state)
    {
        mainCamera->get_transform()->set_position(Vector3(40.0f, 5.0f, -10.0f));
        Game::W8SnapView::SetSnapState(state);
        return mainCamera->get_transform()->get_position().x < 30.0f;
    }

    menutest::LevelDisplaysDouble levelDisplays;

private:
    Game::LevelDisplaysLink* previousLevel = nullptr;
};

TEST_F(SnapViewTest, TheOverlayStaysDormantAndASecondOneRemovesItself)
{
    Ref<OrvexEngine::GameObject> overlay = New("SnapView");
    overlay->SetActive(false);
    Ref<OrvexEngine::GameObject> logo = Under(overlay, "Logo");
    Ref<Game::Wobble> wobble = Script<Game::Wobble>(logo);
    Ref<Game::SnapView> view = Script<Game::SnapView>(overlay);
    view->snapViewLogo = logo;
    overlay->SetActive(true);
    Frame();
    EXPECT_EQ(Game::SnapView::instance.Get(), view.Get());
    EXPECT_FALSE(overlay->get_activeSelf());
    EXPECT_FALSE(Game::SnapView::currentlySnapped);
    EXPECT_EQ(view->snapViewWobbleComp.Get(), wobble.Get());

    Ref<OrvexEngine::GameObject> second = New("SnapView2");
    Script<Game::SnapView>(second);
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Game::SnapView::instance.Get(), view.Get());

    Game::SnapView::SetLogoScale(Game::SnapView::LOGOSCALE_FILLED);
    EXPECT_EQ(wobble->basicScale, Vector3(0.45f, 0.45f, 1.0f));
    OrvexEngine::Object::DestroyImmediate(overlay);
}

TEST_F(SnapViewTest, SnappedAndFilledStatesPauseARunningLevelOnlyWithTheirHandler)
{
    Game::GameController& game = StartController();
    Ref<Game::NormalCamera> camera = LevelCamera();
    game.set_currentGameState(Game::GameState::INGAME);
    Game::W8SnapView::SetSnapState(Game::WindowsViewStates::Snapped);
    EXPECT_TRUE(levelDisplays.calls.empty()) << "no handler yet";

    Ref<OrvexEngine::GameObject> holder = New("W8SnapView");
    Ref<Game::W8SnapView> handler = Script<Game::W8SnapView>(holder);
    Game::W8SnapView::set_instance(handler);
    for (Game::WindowsViewStates state : {Game::WindowsViewStates::Snapped, Game::WindowsViewStates::Filled})
        Game::W8SnapView::SetSnapState(state);
    EXPECT_EQ(levelDisplays.calls, std::vector<std::string>({"PauseGame", "PauseGame"}));
    EXPECT_FALSE(BordersApplied(Game::WindowsViewStates::Filled));
    EXPECT_TRUE(BordersApplied(Game::WindowsViewStates::FullscreenLandscape));
    EXPECT_NEAR(camera->rightBorder, mainCamera->get_transform()->get_position().x, 1e-4f);

    game.set_currentGameState(Game::GameState::MENU);
    Game::W8SnapView::SetSnapState(Game::WindowsViewStates::Filled);
    EXPECT_FALSE(BordersApplied(Game::WindowsViewStates::FullscreenLandscape));
    EXPECT_EQ(levelDisplays.calls.size(), 3u);

    LogCapture log;
    handler->HandleExtraTimeOnPauseEvent(true);
    EXPECT_TRUE(log.Contains("RE-IMPl-element"));
}
} // namespace
} // namespace effectstest
