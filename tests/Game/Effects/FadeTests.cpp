#include "EffectsSceneTestSupport.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/LetterBox.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Modules/GUITexture.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using Game::ButtonBase;
using Game::Fade;
using Game::LetterBox;

namespace effectstest
{
namespace
{
class FadeTest : public EffectsSceneTest
{
protected:
    // "Fade" with its child "Overlay": a sprite and its alpha tween from clear to covered.
    Ref<Fade> MakeFade(const char* name = "Fade")
    {
        Ref<OrvexEngine::GameObject> fade = New(name);
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlay->get_transform()->set_parent(fade->get_transform());
        overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<Game::TweenAlphaSprite> tween = overlay->AddComponent<Game::TweenAlphaSprite>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->set_enabled(false);
        return fade->AddComponent<Fade>();
    }
    static float OverlayAlpha()
    {
        return Fade::instance->overlay->GetComponent<OrvexEngine::SpriteRenderer>()->get_color().a;
    }
};

TEST_F(FadeTest, FadeOutCoversTheScreenAndBlocksButtonsUntilAFadeInEnds)
{
    Ref<Fade> fade = MakeFade();
    Frame();
    ASSERT_EQ(Fade::instance.Get(), fade.Get());
    EXPECT_FALSE(fade->overlay->get_activeSelf());

    Fade::FadeOut(0.45f);
    EXPECT_TRUE(fade->overlay->get_activeSelf());
    EXPECT_FALSE(ButtonBase::get_buttonsAllowed());
    for (int i = 0; i < 30; ++i)
        Frame(0.02);
    EXPECT_NEAR(OverlayAlpha(), 1.0f, 1e-5f);
    EXPECT_TRUE(fade->overlay->get_activeSelf());
    EXPECT_FALSE(ButtonBase::get_buttonsAllowed()) << "a fade-out alone keeps the buttons blocked";

    Fade::FadeIn(0.5f);
    for (int i = 0; i < 10; ++i)
        Frame(0.02);
    EXPECT_TRUE(fade->overlay->get_activeSelf()) << "still fading in";
    EXPECT_FALSE(ButtonBase::get_buttonsAllowed());
    for (int i = 0; i < 20; ++i)
        Frame(0.02);
    EXPECT_FALSE(fade->overlay->get_activeSelf());
    EXPECT_TRUE(ButtonBase::get_buttonsAllowed());
    EXPECT_EQ(fade->get_overlayTween()->onFinished.Count(), 0) << "both handlers removed themselves";
}

TEST_F(FadeTest, ASecondFadeDestroysItselfAndTheFirstKeepsWorking)
{
    Ref<Fade> first = MakeFade("First");
    Frame();
    Ref<Fade> second = MakeFade("Second");
    Frame();
    EXPECT_FALSE(second) << "the newcomer is gone";
    EXPECT_EQ(Fade::instance.Get(), first.Get());
    Fade::FadeOut(0.1f);
    EXPECT_TRUE(first->overlay->get_activeSelf());
}

TEST_F(FadeTest, SetValueSetsTheAlphaAtOnceAndCallsWithoutAFadeDoNothing)
{
    Fade::FadeOut(0.5f);
    Fade::FadeIn(0.5f);
    Fade::SetValue(0.5f);
    EXPECT_TRUE(ButtonBase::get_buttonsAllowed());
    Ref<Fade> fade = MakeFade();
    Frame();
    Fade::SetValue(0.75f);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.75f);
    EXPECT_FALSE(fade->overlay->get_activeSelf());
}

class LetterBoxTest : public EffectsSceneTest
{
protected:
    Ref<LetterBox> MakeBars()
    {
        Ref<OrvexEngine::GameObject> box = New("LetterBox");
        for (const char* name : {"TopLetterbox", "BottomLetterbox"})
        {
            Ref<OrvexEngine::GameObject> bar = New(name);
            bar->get_transform()->set_parent(box->get_transform());
            bar->AddComponent<OrvexEngine::GUITexture>();
            bar->SetActive(false);
        }
        return box->AddComponent<LetterBox>();
    }
    static float Height(const Ref<LetterBox>& box, const char* bar)
    {
        Ref<OrvexEngine::GUITexture> texture =
            box->get_transform()->Find(bar)->get_gameObject()->GetComponent<OrvexEngine::GUITexture>();
        return static_cast<::GUITexture*>(texture->GetCachedPtr())->GetPixelInset().height;
    }
};

TEST_F(LetterBoxTest, BarsReachANinthOfTheScreenInHalfAnUnscaledSecondAlsoWhenTimeStands)
{
    for (float scale : {1.0f, 0.0f})
    {
        Ref<LetterBox> box = MakeBars();
        Frame();
        const float target = float(OrvexEngine::Screen::get_height()) / 9.0f;
        EXPECT_FLOAT_EQ(box->targetHeight, target);
        OrvexEngine::Time::set_timeScale(scale);
        box->MoveIn();
        EXPECT_TRUE(box->get_transform()->Find("TopLetterbox")->get_gameObject()->get_activeSelf());
        // 0.24 s: a little under half way along the ease.
        for (int i = 0; i < 12; ++i)
            Frame(0.02);
        EXPECT_GT(Height(box, "BottomLetterbox"), 0.0f);
        EXPECT_LT(Height(box, "BottomLetterbox"), target * 0.5f);
        box->MoveIn();
        EXPECT_NEAR(box->timer, -0.96f, 1e-4f) << "MoveIn while moving is ignored";
        for (int i = 0; i < 13; ++i)
            Frame(0.02);
        EXPECT_NEAR(Height(box, "BottomLetterbox"), target, 1e-3f) << scale;
        EXPECT_NEAR(Height(box, "TopLetterbox"), -target, 1e-3f);
        Frame(0.02);
        EXPECT_FALSE(box->moving);
        EXPECT_NEAR(Height(box, "BottomLetterbox"), target, 1e-3f) << "the last step lands on the end";
        OrvexEngine::Time::set_timeScale(1.0f);
        OrvexEngine::Object::DestroyImmediate(box->get_gameObject());
    }
}

TEST_F(LetterBoxTest, MoveOutRunsTheSameCurveAndSwitchesTheBarsOff)
{
    Ref<LetterBox> box = MakeBars();
    Frame();
    box->MoveIn();
    for (int i = 0; i < 30; ++i)
        Frame(0.02);
    box->MoveOut();
    for (int i = 0; i < 30; ++i)
        Frame(0.02);
    EXPECT_FALSE(box->moving);
    EXPECT_FALSE(box->get_transform()->Find("BottomLetterbox")->get_gameObject()->get_activeSelf());
}

// The shipped bars outlive their scene: a scene load ends a movement and puts them away, and
// the next goal brings them in again from the edges.
TEST_F(LetterBoxTest, ASceneLoadPutsTheBarsAwayAndTheNextMoveInStartsOver)
{
    Ref<LetterBox> box = MakeBars();
    Frame();
    box->MoveIn();
    for (int i = 0; i < 10; ++i)
        Frame(0.02);
    box->OnLevelWasLoaded(3);
    EXPECT_FALSE(box->moving);
    EXPECT_FALSE(box->get_transform()->Find("TopLetterbox")->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(box->get_transform()->Find("BottomLetterbox")->get_gameObject()->get_activeSelf());
    box->MoveIn();
    Frame(0.02);
    EXPECT_TRUE(box->get_transform()->Find("BottomLetterbox")->get_gameObject()->get_activeSelf());
    EXPECT_LT(Height(box, "BottomLetterbox"), box->targetHeight * 0.1f) << "from the edge again";
}
} // namespace
} // namespace effectstest
