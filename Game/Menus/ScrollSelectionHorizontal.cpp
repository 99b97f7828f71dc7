#include "Game/Menus/ScrollSelectionHorizontal.h"
#include <cmath>
#include <sstream>
#include <string>
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void ScrollSelectionHorizontal::SetScrollDirection()
{
    scrollDirection = ScrollDirection::HORIZONTAL;
}

void ScrollSelectionHorizontal::CalculateStartPoints()
{
    const int32_t n = get_countItems();
    const float a = anchorOffset;
    for (int32_t i = 0; i < n; ++i)
        SetAxisPosition(i, a * float(i) - a * float(n / 2));
    const float middle = AxisPosition(n / 2);
    topAnchorPoint = middle + a * anchorBorderOffsetTop;
    bottomAnchorPoint = middle - a * anchorBorderOffsetBottom;
}

float ScrollSelectionHorizontal::InitSnap()
{
    const float p0 = AxisPosition(0);
    prevLerpPosition = p0;
    const float r = std::fabs(std::fmod(p0, anchorOffset));
    return r < anchorOffset * 0.5f ? r : r - anchorOffset;
}

void ScrollSelectionHorizontal::CalculateWithSnapOffset()
{
    const float o = float(snapPositionOffset);
    if (snapPositionOffset >= 1)
        targetAnchorPosition = std::fmin(targetAnchorPosition + o * anchorOffset, topAnchorPoint);
    else if (snapPositionOffset < 0)
        targetAnchorPosition = std::fmax(targetAnchorPosition + o * anchorOffset,
                                         bottomAnchorPoint - float(get_countItems() - 1) * anchorOffset);
    snapPositionOffset = 0;
}

void ScrollSelectionHorizontal::ExecuteSnapNotInfinite()
{
    GlideFinite(anchorOffset);
}

void ScrollSelectionHorizontal::ExecuteSnapInfinite()
{
    GlideInfinite(anchorOffset);
}

void ScrollSelectionHorizontal::MoveItemsToTargetPosition()
{
    FinishGlide(anchorOffset);
}

void ScrollSelectionHorizontal::HandleControls()
{
    StepByControls(InputController::get_ControlLeftIsPressed(), InputController::get_ControlRightIsPressed(),
                   InputController::get_ControlLeftWasReleased(), InputController::get_ControlRightWasReleased());
}

void ScrollSelectionHorizontal::MoveTheItems()
{
    MoveByDragOrFling();
}

void ScrollSelectionHorizontal::ClampItemsBetweenBorders()
{
    ClampRow(anchorOffset);
}

void ScrollSelectionHorizontal::MoveObjectsIfOutOfScreen()
{
    WrapRow(anchorOffset);
}

void ScrollSelectionHorizontal::ScrollToItem(int32_t item, bool instantly)
{
    if (!BeginJump(instantly))
        return;
    const float a = anchorOffset;
    const float c = -scollToItemOffset - float(item) * a;
    const float computed = std::fmod(c, a);
    float d = computed;
    if (d <= 0.0f && std::fabs(d) > a * 0.5f)
        d += a;
    if (computed > 0.0f)
    {
        DebugQRT::LogError("There seems to be an error in the horizontal scroll selection");
        std::ostringstream value;
        value << d;
        DebugQRT::LogError((std::string("Value is: ") + value.str()).c_str());
    }
    PlaceRow(c - d, a);
}

void ScrollSelectionHorizontal::ScrollByClick()
{
    const float tap = TapPoint().x;
    const float centre = get_transform()->get_position().x;
    SnapToAnchor(int32_t(std::round((centre - tap) / anchorOffset)));
}
} // namespace Game

using Game::ScrollSelectionHorizontal;
ORVEX_SCRIPT_CLASS(ScrollSelectionHorizontal, kGameImageName, "", "ScrollSelectionHorizontal", Game::ScrollSelection,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(MoveItemsToTargetPosition);
    ORVEX_METHOD(DisableAction);
}
