#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/Slider.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
class RecordingSlider : public Game::Slider
{
    ORVEX_SCRIPT_CLASS_BODY(RecordingSlider)
public:
    void OnSliderChange(float newValue) override { values.push_back(newValue); }
    std::vector<float> values;
};
} // namespace menutest

using menutest::RecordingSlider;
ORVEX_SCRIPT_CLASS(RecordingSlider, kGameImageName, "", "RecordingSlider", Game::Slider, kTypeAttributePublic) {}

namespace menutest
{
namespace
{
class SliderTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        AddInputController();
        Ref<OrvexEngine::GameObject> knob = New("Knob");
        slider = knob->AddComponent<RecordingSlider>();
        slider->minPosition = -1.0f;
        slider->maxPosition = 1.0f;
        knob->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.5f, 2.0f));
    }
    // Screen pixels of a world x on the level plane, along the screen's middle row.
    float ScreenX(float worldX) const
    {
        const float zero = Game::SoccerUtilities::ScreenToWorldPoint2D(mainCamera, OrvexEngine::Vector3(320, 480, 0)).x;
        const float hundred = Game::SoccerUtilities::ScreenToWorldPoint2D(mainCamera, OrvexEngine::Vector3(420, 480, 0)).x;
        return 320.0f + (worldX - zero) * 100.0f / (hundred - zero);
    }
    float KnobX() const { return slider->get_transform()->get_position().x; }

    Ref<RecordingSlider> slider;
};

TEST_F(SliderTest, AFingerFarLeftPutsTheKnobAtItsMinimumOnce)
{
    HostTouchRef finger = Down(ScreenX(0.0f), 480.0f);
    Frame();
    slider->OnMouseDown();
    Move(finger, ScreenX(-3.0f), 480.0f);
    Frame();
    EXPECT_FLOAT_EQ(KnobX(), -1.0f);
    EXPECT_EQ(slider->get_transform()->get_position().y, 0.5f);
    EXPECT_EQ(slider->get_transform()->get_position().z, 2.0f);
    Move(finger, ScreenX(-4.0f), 480.0f);
    Frame();
    ASSERT_EQ(slider->values.size(), 1u);
    EXPECT_FLOAT_EQ(slider->values[0], -1.0f);

    // The release frame applies nothing, and nothing after it.
    Move(finger, ScreenX(0.5f), 480.0f);
    Up(finger);
    Frame();
    EXPECT_FALSE(slider->dragInited);
    EXPECT_FLOAT_EQ(KnobX(), -1.0f);
    EXPECT_EQ(slider->values.size(), 1u);
}

TEST_F(SliderTest, AFingerInsideMapsLinearlyAndSmallMovesAreIgnored)
{
    HostTouchRef finger = Down(ScreenX(0.0f), 480.0f);
    Frame();
    slider->OnMouseDown();
    Move(finger, ScreenX(0.5f), 480.0f);
    Frame();
    Move(finger, ScreenX(0.505f), 480.0f);
    Frame();
    ASSERT_EQ(slider->values.size(), 1u);
    EXPECT_NEAR(slider->values[0], 0.5f, 1e-3f);
    EXPECT_NEAR(KnobX(), 0.5f, 1e-3f);
}

TEST_F(SliderTest, StepsKeepTheFocusAndKeepReportingAtTheLimit)
{
    slider->get_transform()->set_position(OrvexEngine::Vector3(0.85f, 0.5f, 2.0f));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(slider->get_selectabelButton_nextSelRight());
    EXPECT_FLOAT_EQ(KnobX(), 1.0f);
    ASSERT_EQ(slider->values.size(), 3u);
    EXPECT_NEAR(slider->values[0], 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(slider->values[1], 1.0f);
    EXPECT_FLOAT_EQ(slider->values[2], 1.0f);
    EXPECT_FALSE(slider->get_selectabelButton_nextSelLeft());
    EXPECT_NEAR(KnobX(), 0.9f, 1e-5f);
    EXPECT_FALSE(slider->get_selectabelButton_nextSelUp());
    EXPECT_FALSE(slider->get_selectabelButton_nextSelDown());
}
} // namespace
} // namespace menutest
