#include "MenusSceneTestSupport.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/SliderGamepadSensitivity.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
using Game::InputController;

class SliderGamepadSensitivityTest : public MenusSceneTest
{
protected:
    void TearDown() override
    {
        InputController::gamepadSensitivity = 1.0f;
        MenusSceneTest::TearDown();
    }
};
} // namespace

TEST_F(SliderGamepadSensitivityTest, TheKnobFromMinusOneToOneSetsTheAimingSpeedFromZeroToTwo)
{
    Ref<Game::SliderGamepadSensitivity> slider = New("Slider")->AddComponent<Game::SliderGamepadSensitivity>();
    for (float value : {-1.0f, 0.0f, 1.0f})
    {
        slider->OnSliderChange(value);
        EXPECT_FLOAT_EQ(value + 1.0f, InputController::gamepadSensitivity) << value;
    }
}

TEST_F(SliderGamepadSensitivityTest, SteppingTheKnobWithTheGamepadChangesTheAimingSpeed)
{
    Ref<OrvexEngine::GameObject> knob = New("Slider");
    Ref<Game::SliderGamepadSensitivity> slider = knob->AddComponent<Game::SliderGamepadSensitivity>();
    slider->minPosition = -1.0f;
    slider->maxPosition = 1.0f;
    knob->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    slider->get_selectabelButton_nextSelRight();
    EXPECT_NEAR(1.1f, InputController::gamepadSensitivity, 1e-5f);
    slider->get_selectabelButton_nextSelLeft();
    slider->get_selectabelButton_nextSelLeft();
    EXPECT_NEAR(0.9f, InputController::gamepadSensitivity, 1e-5f);
}
} // namespace menutest
