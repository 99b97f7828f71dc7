#include "MenusSceneTestSupport.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
class CountingButton : public Game::ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(CountingButton)
public:
    void OnButtonUp() override
    {
        ++clicks;
        clickTimes.push_back(OrvexEngine::Time::get_time());
    }
    int clicks = 0;
    std::vector<float> clickTimes;
};
} // namespace menutest

using menutest::CountingButton;
ORVEX_SCRIPT_CLASS(CountingButton, kGameImageName, "", "CountingButton", Game::ButtonBase, kTypeAttributePublic) {}

namespace menutest
{
namespace
{
class EffectsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>&, float volume, bool allowMultiple, int32_t category, bool) override
    {
        sounds.push_back({volume, allowMultiple, category});
    }
    void FadeOut(float duration) override
    {
        fades.push_back(duration);
        fadeTimes.push_back(OrvexEngine::Time::get_time());
    }
    struct Sound
    {
        float volume;
        bool allowMultiple;
        int32_t category;
    };
    std::vector<Sound> sounds;
    std::vector<float> fades;
    std::vector<float> fadeTimes;
};

class ButtonBaseTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        m_Previous = Game::MenuEffectsLink::current;
        Game::MenuEffectsLink::current = &effects;
    }
    void TearDown() override
    {
        Game::MenuEffectsLink::current = m_Previous;
        Game::ButtonBase::set_buttonsAllowed(true);
        MenusSceneTest::TearDown();
    }
    Ref<CountingButton> MakeButton(OrvexEngine::Vector3 scale, bool overrideScaling = false)
    {
        Ref<OrvexEngine::GameObject> holder = New("Button");
        holder->get_transform()->set_localScale(scale);
        holder->SetActive(false);
        Ref<CountingButton> button = holder->AddComponent<CountingButton>();
        button->overrideScaling = overrideScaling;
        // A press shows the selected look, and a selected button that wobbles leaves the
        // press scale to its wobble.
        button->shouldWobble = false;
        holder->SetActive(true);
        Frame();
        return button;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame(0.02);
    }
    static OrvexEngine::Vector3 Scale(const Ref<CountingButton>& button) { return button->get_transform()->get_localScale(); }

    EffectsDouble effects;

private:
    Game::MenuEffectsLink* m_Previous = nullptr;
};

TEST_F(ButtonBaseTest, APressShrinksToEightyFivePercentOfRestAndTheClickSpringsBackWithItsSound)
{
    const struct
    {
        OrvexEngine::Vector3 prefab;
        bool overrideScaling;
        OrvexEngine::Vector3 rest, pressed;
    } cases[] = {
        {{1, 1, 1}, false, {1, 1, 1}, {0.85f, 0.85f, 0.85f}},
        {{2, 3, 1}, true, {2, 3, 0}, {1.7f, 2.55f, 0}},
    };
    for (const auto& c : cases)
    {
        Ref<CountingButton> button = MakeButton(c.prefab, c.overrideScaling);
        Run(1.0f);
        EXPECT_NEAR(Scale(button).x, c.rest.x, 1e-5f);
        EXPECT_NEAR(Scale(button).y, c.rest.y, 1e-5f);
        EXPECT_NEAR(Scale(button).z, c.rest.z, 1e-5f);
        button->OnMouseDown();
        Run(1.0f);
        EXPECT_NEAR(Scale(button).x, c.pressed.x, 1e-5f);
        EXPECT_NEAR(Scale(button).y, c.pressed.y, 1e-5f);
        EXPECT_NEAR(Scale(button).z, c.pressed.z, 1e-5f);
        EXPECT_TRUE(button->get_Selected());
        button->OnMouseUpAsButton();
        EXPECT_EQ(button->clicks, 1);
        EXPECT_FALSE(button->get_Selected());
        Run(1.0f);
        EXPECT_NEAR(Scale(button).x, c.rest.x, 1e-5f);
    }
    ASSERT_EQ(effects.sounds.size(), 2u);
    EXPECT_EQ(effects.sounds[0].volume, 1.0f);
    EXPECT_TRUE(effects.sounds[0].allowMultiple);
    EXPECT_EQ(effects.sounds[0].category, 0);
}

TEST_F(ButtonBaseTest, BlockedDisabledOrLeftPressesDoNotClick)
{
    Ref<CountingButton> button = MakeButton({1, 1, 1});
    Game::ButtonBase::set_buttonsAllowed(false);
    button->OnMouseDown();
    button->OnMouseUpAsButton();
    EXPECT_FALSE(button->get_Selected());
    Game::ButtonBase::set_buttonsAllowed(true);
    button->setEnabled(false);
    button->OnMouseDown();
    button->OnMouseUpAsButton();
    button->setEnabled(true);
    button->OnMouseDown();
    button->OnMouseExit();
    button->OnMouseUpAsButton();
    EXPECT_EQ(button->clicks, 0);
    EXPECT_TRUE(effects.sounds.empty());
    EXPECT_FALSE(button->get_Selected());
}

TEST_F(ButtonBaseTest, WithFadeOutTheActionRunsHalfASecondAfterTheClickWhileTheScreenFades)
{
    Ref<CountingButton> button = MakeButton({1, 1, 1});
    button->fadeOut = true;
    button->OnMouseDown();
    button->OnMouseUpAsButton();
    const float clicked = OrvexEngine::Time::get_time();
    ASSERT_EQ(effects.fades, std::vector<float>{0.45f});
    EXPECT_EQ(button->clicks, 0);
    Run(0.46f);
    EXPECT_EQ(button->clicks, 0);
    Run(0.1f);
    ASSERT_EQ(button->clicks, 1);
    EXPECT_NEAR(button->clickTimes[0] - clicked, 0.5f, 0.021f);
}

TEST_F(ButtonBaseTest, AFocusedButtonWobblesUpToElevenHundredthsAboveRest)
{
    Ref<CountingButton> button = MakeButton({1, 1, 1});
    button->shouldWobble = true;
    Run(0.5f);
    button->set_Selected(true);
    float highest = 0.0f, lowest = 10.0f;
    for (int i = 0; i < 100; ++i)
    {
        Frame(0.02);
        highest = std::max(highest, Scale(button).x);
        lowest = std::min(lowest, Scale(button).x);
    }
    EXPECT_LE(highest, 1.11f + 1e-5f);
    EXPECT_GT(highest, 1.105f);
    EXPECT_GE(lowest, 1.0f - 1e-5f);
    button->shouldWobble = false;
    button->set_Selected(false);
    Run(1.0f);
    EXPECT_NEAR(Scale(button).x, 1.0f, 1e-5f);
}

// A press shows the selected background and icon; the click's deselect puts back what the
// button showed at its wake, the icon also on a button without a selected background.
TEST_F(ButtonBaseTest, ADeselectRestoresTheBackgroundAndIconTheButtonWokeWith)
{
    const Ref<OrvexEngine::Sprite> background = NewSprite(), selectedBackground = NewSprite();
    const Ref<OrvexEngine::Sprite> icon = NewSprite(), selectedIcon = NewSprite();
    for (bool withSelectedBackground : {true, false})
    {
        Ref<OrvexEngine::GameObject> holder = New("Button");
        holder->SetActive(false);
        Ref<OrvexEngine::SpriteRenderer> own = holder->AddComponent<OrvexEngine::SpriteRenderer>();
        own->set_sprite(background);
        Ref<OrvexEngine::GameObject> iconHolder = Under(holder, "Icon");
        Ref<OrvexEngine::SpriteRenderer> iconRenderer = iconHolder->AddComponent<OrvexEngine::SpriteRenderer>();
        iconRenderer->set_sprite(icon);
        Ref<CountingButton> button = holder->AddComponent<CountingButton>();
        button->shouldWobble = false;
        button->IconHolder = iconHolder;
        button->selectedIcon = selectedIcon;
        if (withSelectedBackground)
            button->selectedBackground = selectedBackground;
        holder->SetActive(true);
        Frame();

        button->OnMouseDown();
        EXPECT_EQ(own->get_sprite().Get(), (withSelectedBackground ? selectedBackground : background).Get())
            << withSelectedBackground;
        EXPECT_EQ(iconRenderer->get_sprite().Get(), selectedIcon.Get()) << withSelectedBackground;
        button->OnMouseUpAsButton();
        EXPECT_EQ(button->clicks, 1) << withSelectedBackground;
        EXPECT_EQ(own->get_sprite().Get(), background.Get()) << withSelectedBackground;
        EXPECT_EQ(iconRenderer->get_sprite().Get(), icon.Get()) << withSelectedBackground;
    }
}
} // namespace
} // namespace menutest
