#include "MenusSceneTestSupport.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Menus/PopupBase.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
// The level's controller, recording its state changes.
class LevelDouble : public Game::LevelControllerLink
{
public:
    int32_t get_maxPlayTime() const override { return 60; }
    void set_maxPlayTime(int32_t) override {}
    int32_t get_Cup1Time() const override { return 0; }
    int32_t get_Cup2Time() const override { return 0; }
    int32_t get_Cup3Time() const override { return 0; }
    bool get_GameStarted() const override { return true; }
    Game::LevelState get_currentState() const override { return Game::LevelState::IDLE; }
    void SetState(Game::LevelState state) override { calls.push_back("SetState " + std::to_string(int(state))); }
    void SetLastState() override { calls.push_back("SetLastState"); }
    std::vector<std::string> calls;
};

class PopupBaseTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        Game::LevelControllerLink::current = &level;
    }
    void TearDown() override
    {
        Game::LevelControllerLink::current = nullptr;
        OrvexEngine::Time::set_timeScale(1.0f);
        MenusSceneTest::TearDown();
    }
    Ref<Game::PopupBase> MakePopup()
    {
        Ref<OrvexEngine::GameObject> root = New("Popup");
        Ref<OrvexEngine::GameObject> panel = New("Panel");
        panel->get_transform()->set_parent(root->get_transform());
        Ref<TweenScale> scale = panel->AddComponent<TweenScale>();
        scale->from = OrvexEngine::Vector3(0, 0, 1);
        scale->duration = 0.2f;
        scale->set_enabled(false);
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlay->get_transform()->set_parent(root->get_transform());
        overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<Game::TweenAlphaSprite> fade = overlay->AddComponent<Game::TweenAlphaSprite>();
        fade->from = 0.0f;
        fade->duration = 0.2f;
        fade->set_enabled(false);
        Ref<Game::PopupBase> popup = root->AddComponent<Game::PopupBase>();
        Frame();
        return popup;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame(0.02);
    }
    static Ref<TweenScale> ScaleOf(const Ref<Game::PopupBase>& popup)
    {
        return popup->get_transform()->Find("Panel")->get_gameObject()->GetComponent<TweenScale>();
    }
    LevelDouble level;
};

TEST_F(PopupBaseTest, ShowTwiceOpensOnceAndHideTwiceRestoresOnce)
{
    Ref<Game::PopupBase> popup = MakePopup();
    Ref<OrvexEngine::GameObject> panel = popup->get_transform()->Find("Panel")->get_gameObject();
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_FALSE(popup->GetShow());

    popup->ShowWithoutCheck();
    popup->ShowWithoutCheck();
    EXPECT_TRUE(popup->GetShow());
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(ScaleOf(popup)->onFinished.Count(), 1) << "one show callback";
    EXPECT_LT(OrvexEngine::Time::get_timeScale(), 1e-5f) << "ShowWithoutCheck stops time in the menus too";
    Run(0.3f);
    EXPECT_EQ(ScaleOf(popup)->onFinished.Count(), 0);

    popup->Hide();
    Run(0.1f);
    popup->Hide();
    EXPECT_EQ(ScaleOf(popup)->onFinished.Count(), 1) << "a second Hide while closing adds no second callback";
    EXPECT_TRUE(popup->GetShow()) << "shown until the hide animation ends";
    Run(0.3f);
    EXPECT_FALSE(popup->GetShow());
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_EQ(level.calls, std::vector<std::string>{"SetLastState"});
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
}

TEST_F(PopupBaseTest, ShowInTheMenusLeavesTheLevelAndTimeAlone)
{
    Ref<Game::PopupBase> popup = MakePopup();
    popup->Show();
    Run(0.3f);
    EXPECT_TRUE(level.calls.empty());
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    popup->Hide();
    Run(0.3f);
    EXPECT_FALSE(popup->GetShow());
    popup->Show();
    EXPECT_TRUE(popup->GetShow()) << "opens again after closing";
}
} // namespace
} // namespace menutest
