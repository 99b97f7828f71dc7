#include "MenusSceneTestSupport.h"
#include "Game/Menus/Positioning.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

using Game::Positioning;
using Game::TweenPositioningScript;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace menutest
{
namespace
{
class TweenPositioningTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        element = New("Element");
        placement = element->AddComponent<Positioning>();
        placement->useNGUICamera = true;
        tween = element->AddComponent<TweenPositioningScript>();
        tween->set_enabled(false);
        tween->from = Vector3(0.5f, 0.5f, 9.0f);
        tween->to = Vector3(1.0f, 0.0f, 9.0f);
    }
    Vector2 Factors() const { return placement->GetPositionFactors(); }

    Ref<OrvexEngine::GameObject> element;
    Ref<Positioning> placement;
    Ref<TweenPositioningScript> tween;
};

TEST_F(TweenPositioningTest, EnablingSnapsTheElementToFromFirst)
{
    element->get_transform()->set_position(Vector3(-50.0f, 40.0f, 1.0f));
    placement->PositionFactor = Vector2(0.9f, 0.9f);
    tween->set_enabled(true);
    const Vector3 position = element->get_transform()->get_position();
    EXPECT_NEAR(position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_EQ(position.z, 1.0f) << "z of the factors is not read";
    EXPECT_EQ(Factors().x, 0.5f);
}

struct FactorRow
{
    float curveEnd; // the curve's value at factor 1: above 1 overshoots
    float factor;
    float x, y;
};

class TweenPositioningFactors : public TweenPositioningTest, public ::testing::WithParamInterface<FactorRow>
{
};

TEST_P(TweenPositioningFactors, InterpolateAndExtrapolateLinearly)
{
    const FactorRow row = GetParam();
    AnimationCurveTpl<float>& curve = tween->GetAnimationCurve();
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.AddKey(Keyframe(0.0f, 0.0f, row.curveEnd, row.curveEnd));
    curve.AddKey(Keyframe(1.0f, row.curveEnd, row.curveEnd, row.curveEnd));
    tween->Sample(row.factor, false);
    EXPECT_NEAR(Factors().x, row.x, 1e-5f);
    EXPECT_NEAR(Factors().y, row.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(TweenPositioningScript, TweenPositioningFactors,
                         ::testing::Values(FactorRow{1.0f, 0.0f, 0.5f, 0.5f}, FactorRow{1.0f, 1.0f, 1.0f, 0.0f},
                                           FactorRow{1.0f, 0.5f, 0.75f, 0.25f}, FactorRow{1.5f, 1.0f, 1.25f, -0.25f},
                                           FactorRow{-0.5f, 1.0f, 0.25f, 0.75f}));

TEST_F(TweenPositioningTest, EndPointsFollowTheCurrentValueAndTwoVectors)
{
    placement->OnlySetFactor(Vector2(0.2f, 0.3f));
    tween->SetStartToCurrentValue();
    EXPECT_EQ(tween->from.x, 0.2f);
    EXPECT_EQ(tween->from.y, 0.3f);
    EXPECT_EQ(tween->from.z, 0.0f);
    tween->SetToToValue(Vector2(0.7f, 0.8f));
    tween->SetCurrentValueToEnd();
    EXPECT_EQ(Factors().x, 0.7f);
    tween->SetFromToValue(Vector2(0.1f, 0.1f));
    tween->SetCurrentValueToStart();
    EXPECT_EQ(Factors().y, 0.1f);
    EXPECT_NEAR(element->get_transform()->get_position().y, 1.2f, 1e-4f) << "setting the value places the element";
}

TEST_F(TweenPositioningTest, PlayedItSlidesInViewportTerms)
{
    tween->duration = 1.0f;
    tween->PlayForward();
    Frame(0.25);
    Frame(0.5);
    // Three quarters of the way from 0.5 to 1: the play started at PlayForward.
    EXPECT_NEAR(Factors().x, 0.875f, 1e-5f);
    EXPECT_NEAR(element->get_transform()->get_position().x, 3.5f, 1e-4f);
}
} // namespace
} // namespace menutest
