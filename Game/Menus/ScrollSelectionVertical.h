#pragma once
// The column carousel: items laid downwards along local y, the middle item on the
// anchor; keys, wheel and taps step whole items.
#include "Game/Menus/ScrollSelection.h"

namespace Game
{
class ScrollSelectionVertical : public ScrollSelection
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelectionVertical)
public:
    void ExecuteSnapNotInfinite() override;
    void ExecuteSnapInfinite() override;
    void HandleControls() override;
    void MoveTheItems() override;
    void ClampItemsBetweenBorders() override;
    void MoveObjectsIfOutOfScreen() override;
    void CalculateWithSnapOffset() override;
    void SetScrollDirection() override;
    void CalculateStartPoints() override;
    void ScrollByClick() override;
    void ScrollSelectionInit() override;
    float InitSnap() override;
    using ScrollSelection::ScrollToItem;
    void ScrollToItem(int32_t item, bool instantly) override;
    void DisableAction() override { MoveItemsToTargetPosition(); }
    // Ends any glide with the items on their final grid places.
    void MoveItemsToTargetPosition();
};
} // namespace Game
