#pragma once
// The swipe-and-snap carousel of the menus: a row or column of items dragged by finger or
// mouse, flung with momentum, stepped by keys, gamepad or wheel, or tapped to bring an item
// to the middle. When movement ends the row glides until an item sits on the anchor (local 0
// along the axis); with selection tracking the item near the anchor is drawn larger and
// announced. Everything that depends on the axis lives in the horizontal and vertical
// subclasses.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Game/Menus/ShopItemPoints.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class ScrollSelection;

enum class ScrollDirection : int32_t
{
    HORIZONTAL = 0,
    VERTICAL = 1
};

enum class ScrollAnchor : int32_t
{
    TOP = 0,
    CENTER = 1,
    BOTTOM = 2
};

// Implemented by item scripts: told when their item becomes the selected one.
class ISwipeSelectionButton
{
public:
    virtual ~ISwipeSelectionButton() = default;
    virtual void OnButtonSwipeSelected() = 0;
};

class ScrollSelection : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelection)
public:
    static constexpr float SCROLLWHEEL_THRESHOLD = 0.025f;

    float get_scrollPercent() const { return scrollPercentGetter; }
    void set_scrollPercent(float value) { scrollPercentGetter = value; }
    bool get_swipeEnabled() const;
    void set_swipeEnabled(bool value) { swipeEnabledGetter = value; }
    Ref<OrvexEngine::GameObject> get_selectedItem() const { return selectedItemGetter; }
    void set_selectedItem(const Ref<OrvexEngine::GameObject>& value) { selectedItemGetter = value; }
    int32_t get_countItems() const { return selectionItems.IsNull() ? 0 : selectionItems.Count(); }

    // Item i; the list must hold it.
    Ref<OrvexEngine::GameObject> Item(int32_t i) const { return selectionItems.Get(i); }
    // Appends an item, making the list first when the scene set none.
    void AddItem(const Ref<OrvexEngine::GameObject>& item);

    void SetSwipeEnabled(bool value);
    void ScrollToItem(int32_t item) { ScrollToItem(item, false); }
    void SnapToAnchor() { SnapToAnchor(false); }
    void SnapToAnchor(int32_t itemOffset);
    void SnapToAnchor(bool breakCurrentScrolling);
    void Snap();
    void InstaMoveTheItems(float moveValue);
    float ReturnLastMouseMovementOffsets() const;
    void ResetLastMouseMovementOffsets();
    void DeactivateItemsOutsideBorders(float topBorder, float bottomBorder);
    void RemoveItemFromSelection(int32_t itemId);

    // Engine callbacks.
    virtual void Awake();
    void Update();
    void OnDisable() { DisableAction(); }
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();

    // Axis work, in the subclasses.
    virtual void ExecuteSnapNotInfinite() = 0;
    virtual void ExecuteSnapInfinite() = 0;
    virtual void HandleControls() = 0;
    virtual void MoveTheItems() = 0;
    virtual void ClampItemsBetweenBorders() = 0;
    virtual void MoveObjectsIfOutOfScreen() = 0;
    virtual void CalculateWithSnapOffset() = 0;
    virtual void SetScrollDirection() = 0;
    virtual void CalculateStartPoints() = 0;
    virtual void ScrollByClick() = 0;
    // Hooks, empty here.
    virtual void ScrollSelectionInit() {}
    virtual void ClickedOnSelection() {}
    virtual void ScrollSelectionUpdate() {}
    virtual float InitSnap() = 0;
    virtual void ScrollToItem(int32_t item, bool instantly) = 0;
    virtual void DisableAction() = 0;
    virtual void OnNewItemSelected(int32_t _itemIndex);

    // Settings, stored with the scene. A scene without items leaves the list null.
    ScriptList<Ref<OrvexEngine::GameObject>> selectionItems;
    float anchorOffset = 2.6f;
    ScrollAnchor scrollAnchor = ScrollAnchor::CENTER;
    bool infinteScrolling = false;
    bool useScaleMiddleObject = false;
    float maxScale = 1.35f;
    bool useDeactivateItemsAtBorder = false;
    float deactivateTopBorder = 0.0f;
    float deactivateBottomBorder = 0.0f;
    float anchorBorderOffsetTop = 0.0f;
    float anchorBorderOffsetBottom = 1.0f;
    float scollToItemOffset = 0.0f;
    Ref<ShopItemPoints> itemPoints;
    bool shouldBeScrolledByClick = true;
    int32_t scrollByMouseWheelValue = 1;

    // Run-time state.
    ScrollDirection scrollDirection = ScrollDirection::HORIZONTAL;
    OrvexEngine::Vector3 defaultScale;
    OrvexEngine::Vector2 defaultLocalPosition;
    bool isDragged = false;
    float lerpToAnchorSpeed = 6.0f;
    bool shouldSnap = false;
    float currentMoveSpeed = 0.0f;
    float topAnchorPoint = 0.0f;
    float bottomAnchorPoint = 0.0f;
    float targetAnchorPosition = 0.0f;
    int32_t snapPositionOffset = 0;
    float prevLerpPosition = 0.0f;
    float mouseMovementOffset = 0.0f;
    float scrollPercentMin = 0.0f;
    float scollPercentMax = 0.0f;
    float scrollingSlowdownValue = 1.0f;
    bool swipeEnabledGetter = true;
    Ref<OrvexEngine::GameObject> prevSelectedItem;
    bool inited = false;
    float lastMouseMovementOffsets[8] = {};
    float lerpProgress = 0.0f;
    float lerpProgressTarget = 0.0f;
    float prevLerpProgress = 0.0f;
    float mouseDragDistance = 0.0f;
    bool clickInited = false;
    float scrollPercentGetter = 0.0f;
    Ref<OrvexEngine::GameObject> selectedItemGetter;

protected:
    // Axis position of an item: local x for a horizontal carousel, local y for a vertical one.
    float AxisPosition(int32_t item) const;
    void SetAxisPosition(int32_t item, float value);
    void TranslateAlongAxis(int32_t item, float delta);
    void TranslateAll(float delta);
    // Item i at p0 + i * step (step is a spacing, negative for a column laid downwards).
    void PlaceRow(float p0, float step);
    // The mirror-image glide steps; step as for PlaceRow.
    void GlideFinite(float step);
    void GlideInfinite(float step);
    void FinishGlide(float step);
    // Drag offset while dragged, else the fling speed.
    void MoveByDragOrFling();
    // The pointer in world units, seen by the camera of the current game state.
    OrvexEngine::Vector2 TapPoint() const;
    // Keeps the row inside item 0's travel range; step as for PlaceRow.
    void ClampRow(float step);
    // Endless mode: items leaving one end go round to the other; step as for PlaceRow.
    void WrapRow(float step);
    // Held controls move the row at 10 units a second, released ones and the wheel step it.
    void StepByControls(bool forwardHeld, bool backHeld, bool forwardReleased, bool backReleased);
    // The common start of a jump: stops gliding and flinging; false when the jump cannot run.
    bool BeginJump(bool instantly);
    // The wheel, in items: positive when the wheel turned away from the player.
    int32_t WheelSteps() const;
    bool HasItems() const { return get_countItems() > 0; }
    void ChooseSelectedItem();
    void CalculateScrollPercent();
};
} // namespace Game
