#include <gtest/gtest.h>
#include "ShopTestSupport.h"
#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/ButtonVSSuperSonic.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/SuperSonicButtonHolder.h"

namespace servicestest
{
namespace
{
using Game::SuperSonicButtonHolder;

class OfferButtonTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        StartController();
        holderObject = New("SuperSonicHolder");
        box = New("Box", holderObject);
        box->SetActive(false);
        Ref<TweenScale> tween = Script<TweenScale>(box);
        tween->from = OrvexEngine::Vector3(0, 0, 0);
        tween->to = OrvexEngine::Vector3(1, 1, 1);
        tween->duration = 0.1f;
        bar = New("TimeBar", box);
        bar->get_transform()->set_localScale(OrvexEngine::Vector3(1.0f, 0.25f, 2.0f));
        holder = Script<SuperSonicButtonHolder>(holderObject);
        holder->superSonicBox = box;
        holder->tweenButtonAnimationScale = tween;
        holder->timeBarForeground = bar->get_transform();
    }
    void VideoReady() { VideoAdsLibrary::SharedInstance().SetZone("zone0000000000000000", VideoAdsZone{20, 3, true, "Coins"}); }
    // Frames of that length from the start of the countdown until the offer leaves.
    int FramesShown(double frameTime)
    {
        for (int i = 0; i < 100 && !holder->timerRunning; ++i)
            Frames(1, frameTime);
        EXPECT_TRUE(holder->timerRunning);
        int frames = 0;
        while (holder->timerRunning && frames < 10000)
        {
            Frames(1, frameTime);
            ++frames;
        }
        return frames;
    }

    Ref<OrvexEngine::GameObject> holderObject;
    Ref<OrvexEngine::GameObject> box;
    Ref<OrvexEngine::GameObject> bar;
    Ref<SuperSonicButtonHolder> holder;
};

struct FrameRate
{
    double frameTime;
    double seconds;
};

class OfferButtonRateTest : public OfferButtonTest, public ::testing::WithParamInterface<FrameRate>
{
};

TEST_P(OfferButtonRateTest, TheOfferStaysFiveSecondsOfFramesCappedAtTwoHundredths)
{
    const FrameRate rate = GetParam();
    VideoReady();
    Frames(3);
    ASSERT_TRUE(box->get_activeSelf());
    const int frames = FramesShown(rate.frameTime);
    // The frame that finds no time left starts the leaving.
    EXPECT_NEAR((frames - 1) * rate.frameTime, rate.seconds, rate.frameTime * 0.5);
    EXPECT_NEAR(bar->get_transform()->get_localScale().x, 0.0f, 1e-4f);
    Frames(10, rate.frameTime);
    EXPECT_FALSE(holderObject) << "the holder destroys itself once it has shrunk away";
}

INSTANTIATE_TEST_SUITE_P(Rates, OfferButtonRateTest,
                         ::testing::Values(FrameRate{1.0 / 60.0, 5.0}, FrameRate{1.0 / 25.0, 10.0}));

TEST_F(OfferButtonTest, TheTimeBarIsClampedAndKeepsItsOtherAxes)
{
    Frames(1);
    for (auto [percent, expected] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}})
    {
        holder->UpdateTimebar(percent);
        const OrvexEngine::Vector3 scale = bar->get_transform()->get_localScale();
        EXPECT_FLOAT_EQ(scale.x, expected) << percent;
        EXPECT_FLOAT_EQ(scale.y, 0.25f);
        EXPECT_FLOAT_EQ(scale.z, 2.0f);
    }
}

TEST_F(OfferButtonTest, WithoutAVideoTheOfferNeverShowsAndNeverLeaves)
{
    // A rewarded zone with no views left today has no video.
    VideoAdsLibrary::SharedInstance().SetZone("zone0000000000000000", VideoAdsZone{20, 0, true, "Coins"});
    Frames(400);
    EXPECT_FALSE(box->get_activeSelf());
    EXPECT_TRUE(holderObject);
    EXPECT_FALSE(holder->timerRunning);
}

TEST_F(OfferButtonTest, DestroyedBeforeItsStartItLeavesTheEventAlone)
{
    OrvexEngine::Object::DestroyImmediate(holderObject);
    EXPECT_FALSE(holderObject);
    VideoReady();
    Game::InterstitialController::RequestRewardedInterstitial();
    Settle();
    EXPECT_TRUE(Game::InterstitialController::get_readyToShowRewardedInterstitial());
}

TEST_F(OfferButtonTest, ATapShowsTheVideoOnceAndTakesTheOfferAway)
{
    Ref<OrvexEngine::GameObject> buttonObject = New("ButtonVS", box);
    Ref<Game::ButtonVSSuperSonic> button = Script<Game::ButtonVSSuperSonic>(buttonObject);
    button->CallOnButtonClick =
        EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(holder.Get()), ScriptString("OnSupersonicButtonPressed"));
    VideoReady();
    Frames(3);
    ASSERT_TRUE(box->get_activeSelf());
    Frames(10);
    EXPECT_FLOAT_EQ(button->maxScale, 0.9f);
    button->OnMouseUpAsButton();
    EXPECT_FALSE(button->getEnabled());
    button->OnMouseUpAsButton();
    Settle();
    EXPECT_EQ(VideoAdsLibrary::SharedInstance().GetPlays().size(), 1u);
    Frames(10);
    EXPECT_FALSE(holderObject);
}
} // namespace
} // namespace servicestest
