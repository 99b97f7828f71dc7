#include "Game/Menus/ScrollSelectionVertical.h"
#include <cmath>
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void ScrollSelectionVertical::SetScrollDirection()
{
    scrollDirection = ScrollDirection::VERTICAL;
}

void ScrollSelectionVertical::ScrollSelectionInit()
{
    set_scrollPercent(scrollPercentMin);
    ScrollToItem(2, true);
}

void ScrollSelectionVertical::CalculateStartPoints()
{
    const int32_t n = get_countItems();
    const float a = anchorOffset;
    for (int32_t i = 0; i < n; ++i)
        SetAxisPosition(i, a * float(n / 2) - a * float(i));
    const float middle = AxisPosition(n / 2);
    topAnchorPoint = middle + a * anchorBorderOffsetTop;
    bottomAnchorPoint = middle - a * anchorBorderOffsetBottom;
}

float ScrollSelectionVertical::InitSnap()
{
    const float p0 = AxisPosition(0);
    prevLerpPosition = p0;
    const float r = std::fabs(std::fmod(p0, anchorOffset));
    return r < anchorOffset * 0.5f ? -r : anchorOffset - r;
}

void ScrollSelectionVertical::CalculateWithSnapOffset()
{
    const float o = float(snapPositionOffset);
    if (snapPositionOffset < 0)
        targetAnchorPosition = std::fmax(targetAnchorPosition + o * anchorOffset, topAnchorPoint);
    else if (snapPositionOffset >= 1)
        targetAnchorPosition = std::fmin(targetAnchorPosition + o * anchorOffset,
                                         bottomAnchorPoint + float(get_countItems() - 1) * anchorOffset);
    snapPositionOffset = 0;
}

void ScrollSelectionVertical::ExecuteSnapNotInfinite()
{
    GlideFinite(-anchorOffset);
}

void ScrollSelectionVertical::ExecuteSnapInfinite()
{
    GlideInfinite(-anchorOffset);
}

void ScrollSelectionVertical::MoveItemsToTargetPosition()
{
    FinishGlide(-anchorOffset);
}

void ScrollSelectionVertical::HandleControls()
{
    StepByControls(InputController::get_ControlDownIsPressed(), InputController::get_ControlUpIsPressed(),
                   InputController::get_ControlDownWasReleased(), InputController::get_ControlUpWasReleased());
}

void ScrollSelectionVertical::MoveTheItems()
{
    MoveByDragOrFling();
}

void ScrollSelectionVertical::ClampItemsBetweenBorders()
{
    ClampRow(-anchorOffset);
}

void ScrollSelectionVertical::MoveObjectsIfOutOfScreen()
{
    WrapRow(-anchorOffset);
}

void ScrollSelectionVertical::ScrollToItem(int32_t item, bool instantly)
{
    if (BeginJump(instantly))
        PlaceRow(scollToItemOffset + float(item) * anchorOffset, -anchorOffset);
}

void ScrollSelectionVertical::ScrollByClick()
{
    const float tap = TapPoint().y;
    const float centre = get_transform()->get_position().y;
    SnapToAnchor(int32_t(std::round((centre - tap) / anchorOffset)));
}
} // namespace Game

using Game::ScrollSelectionVertical;
ORVEX_SCRIPT_CLASS(ScrollSelectionVertical, kGameImageName, "", "ScrollSelectionVertical", Game::ScrollSelection,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(MoveItemsToTargetPosition);
    ORVEX_METHOD(DisableAction);
}
