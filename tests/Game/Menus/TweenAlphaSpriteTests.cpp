#include "MenusSceneTestSupport.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/TweenAlpha.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

using Game::TweenAlphaSprite;
using OrvexEngine::Color;

namespace menutest
{
namespace
{
class TweenAlphaSpriteTest : public MenusSceneTest
{
};

TEST_F(TweenAlphaSpriteTest, WithoutItsOwnRendererItDrivesTheFirstAmongItsChildren)
{
    Ref<OrvexEngine::GameObject> parent = New("Picture");
    Ref<OrvexEngine::GameObject> first = New("First");
    Ref<OrvexEngine::GameObject> second = New("Second");
    first->get_transform()->set_parent(parent->get_transform());
    second->get_transform()->set_parent(parent->get_transform());
    Ref<OrvexEngine::SpriteRenderer> firstRenderer = first->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::SpriteRenderer> secondRenderer = second->AddComponent<OrvexEngine::SpriteRenderer>();
    firstRenderer->set_color(Color(0.2f, 0.4f, 0.6f, 1.0f));
    secondRenderer->set_color(Color(1.0f, 1.0f, 1.0f, 1.0f));

    Ref<TweenAlphaSprite> tween = parent->AddComponent<TweenAlphaSprite>();
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->duration = 2.0f;
    Frame(0.5);
    Frame(0.5);
    const Color seen = firstRenderer->get_color();
    EXPECT_NEAR(seen.a, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(seen.r, 0.2f);
    EXPECT_FLOAT_EQ(seen.g, 0.4f);
    EXPECT_FLOAT_EQ(seen.b, 0.6f);
    EXPECT_FLOAT_EQ(secondRenderer->get_color().a, 1.0f);
    EXPECT_EQ(tween->get_cachedRect().Get(), firstRenderer.Get());
}

TEST_F(TweenAlphaSpriteTest, ItsOwnRendererComesFirstAndValueKeepsTheColour)
{
    Ref<OrvexEngine::GameObject> holder = New("Picture");
    Ref<OrvexEngine::SpriteRenderer> own = holder->AddComponent<OrvexEngine::SpriteRenderer>();
    own->set_color(Color(0.5f, 0.25f, 0.75f, 1.0f));
    Ref<TweenAlphaSprite> tween = holder->AddComponent<TweenAlphaSprite>();
    tween->set_enabled(false);
    tween->set_alpha(0.125f);
    EXPECT_FLOAT_EQ(own->get_color().a, 0.125f);
    EXPECT_FLOAT_EQ(own->get_color().g, 0.25f);
    tween->SetEndToCurrentValue();
    EXPECT_FLOAT_EQ(tween->to, 0.125f);
}

TEST_F(TweenAlphaSpriteTest, NoRendererAnywhereIsAClearError)
{
    Ref<TweenAlphaSprite> tween = New("Empty")->AddComponent<TweenAlphaSprite>();
    tween->set_enabled(false);
    EXPECT_THROW(tween->get_value(), NullReferenceException);
}

TEST_F(TweenAlphaSpriteTest, BeginStartsAWidgetAlphaTweenFromItsCurrentValue)
{
    Ref<OrvexEngine::GameObject> holder = New("Widget");
    Ref<UI2DSprite> widget = holder->AddComponent<UI2DSprite>();
    widget->set_color(Color(1.0f, 1.0f, 1.0f, 0.5f));
    Ref<TweenAlpha> fade = TweenAlphaSprite::Begin(holder, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(fade->from, 0.5f);
    EXPECT_FLOAT_EQ(fade->to, 0.0f);
    Frame(0.25);
    Frame(0.5);
    // Three quarters of the way from 0.5 to 0: the play started at Begin.
    EXPECT_NEAR(widget->get_color().a, 0.125f, 1e-5f);
    EXPECT_NEAR(holder->GetComponent<OrvexEngine::SpriteRenderer>()->get_color().a, 0.125f, 1e-5f)
        << "the widget draws through its sprite renderer";

    Ref<TweenAlpha> instant = TweenAlphaSprite::Begin(holder, 0.0f, 1.0f);
    EXPECT_EQ(instant.Get(), fade.Get());
    EXPECT_FLOAT_EQ(widget->get_color().a, 1.0f);
    EXPECT_FALSE(instant->get_enabled());

    // Without a widget to fade the start is refused clearly.
    EXPECT_THROW(TweenAlphaSprite::Begin(New("Bare"), 1.0f, 0.0f), NullReferenceException);
}
} // namespace
} // namespace menutest
