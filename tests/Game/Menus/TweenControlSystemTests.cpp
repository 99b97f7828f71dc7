#include "MenusSceneTestSupport.h"
#include "Game/Menus/TweenControlSystem.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

using Game::TweenControlSystem;
using OrvexEngine::Vector3;

namespace menutest
{
namespace
{
class TweenControlTest : public MenusSceneTest
{
protected:
    Ref<TweenPosition> Slide(const char* name)
    {
        Ref<TweenPosition> tween = New(name)->AddComponent<TweenPosition>();
        tween->from = Vector3(0.0f, 0.0f, 0.0f);
        tween->to = Vector3(4.0f, 0.0f, 0.0f);
        tween->duration = 1.0f;
        return tween;
    }
    static float X(const Ref<TweenPosition>& tween) { return tween->get_transform()->get_localPosition().x; }
};

TEST_F(TweenControlTest, AnEmptyOrMissingListDoesNothing)
{
    Ref<OrvexEngine::GameObject> holder = New("Control");
    Ref<TweenControlSystem> control = holder->AddComponent<TweenControlSystem>();
    control->Trigger();
    control->tweens = ScriptList<Ref<UITweener>>::New();
    control->activate = false;
    control->Trigger();
    EXPECT_TRUE(holder->get_activeSelf());
}

TEST_F(TweenControlTest, InactiveFreezesEveryListedTweenWhereItStands)
{
    Ref<TweenPosition> a = Slide("A");
    Ref<TweenPosition> b = Slide("B");
    Ref<TweenControlSystem> control = New("Control")->AddComponent<TweenControlSystem>();
    control->tweens = ScriptList<Ref<UITweener>>::New();
    control->tweens.Add(Ref<UITweener>(a.Get()));
    control->tweens.Add(Ref<UITweener>(b.Get()));
    Frame(0.25);
    Frame(0.25);
    control->activate = false;
    control->Trigger();
    EXPECT_FALSE(a->get_enabled());
    EXPECT_FALSE(b->get_enabled());
    Frame(0.25);
    EXPECT_FLOAT_EQ(X(a), 1.0f);
    EXPECT_FLOAT_EQ(X(b), 1.0f);
    control->activate = true;
    control->Trigger();
    Frame(0.25);
    EXPECT_FLOAT_EQ(X(a), 2.0f) << "enabled again it runs on from its factor";
}

TEST_F(TweenControlTest, DisableThisGameobjectSwitchesItsObjectOff)
{
    Ref<OrvexEngine::GameObject> holder = New("Control");
    holder->AddComponent<TweenControlSystem>()->DisableThisGameobject();
    EXPECT_FALSE(holder->get_activeSelf());
}
} // namespace
} // namespace menutest
