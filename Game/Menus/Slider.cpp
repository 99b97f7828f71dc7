#include "Game/Menus/Slider.h"
#include <cmath>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
float Slider::ValueAt(float x) const
{
    return SoccerUtilities::MapValueRange(x, -1.0f, 1.0f, minPosition, maxPosition, true);
}

void Slider::MoveKnobTo(float x)
{
    Ref<OrvexEngine::Transform> knob = get_transform();
    OrvexEngine::Vector3 p = knob->get_position();
    knob->set_position(OrvexEngine::Vector3(x, p.y, p.z));
    OnSliderChange(ValueAt(x));
}

void Slider::Update()
{
    if (!dragInited)
        return;
    if (InputController::TouchUp(0))
    {
        dragInited = false;
        return;
    }
    const float finger =
        SoccerUtilities::ScreenToWorldPoint2D(OrvexEngine::Camera::get_main(), InputController::TouchPosition(0)).x;
    const float x = OrvexEngine::Mathf::Clamp(finger, minPosition, maxPosition);
    if (std::fabs(x - get_transform()->get_position().x) < 0.01f)
        return;
    MoveKnobTo(x);
}

void Slider::Step(float delta)
{
    MoveKnobTo(OrvexEngine::Mathf::Clamp(get_transform()->get_position().x + delta, minPosition, maxPosition));
}

Ref<OrvexEngine::GameObject> Slider::get_selectabelButton_nextSelRight()
{
    Step(0.1f);
    return nullptr;
}

Ref<OrvexEngine::GameObject> Slider::get_selectabelButton_nextSelLeft()
{
    Step(-0.1f);
    return nullptr;
}
} // namespace Game

using Game::Slider;
ORVEX_SCRIPT_CLASS(Slider, kGameImageName, "", "Slider", OrvexEngine::MonoBehaviour, kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(OnMouseDown);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(minPosition);
    ORVEX_FIELD(maxPosition);
}
