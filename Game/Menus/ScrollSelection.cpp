#include "Game/Menus/ScrollSelection.h"
#include <cmath>
#include <string>
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/InputController.h"
#include "Game/Input/ScreenInfo.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ShopItemPoints.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
bool ScrollSelection::get_swipeEnabled() const
{
    return swipeEnabledGetter && ButtonBase::get_buttonsAllowed();
}

float ScrollSelection::AxisPosition(int32_t item) const
{
    OrvexEngine::Vector3 p = Item(item)->get_transform()->get_localPosition();
    return scrollDirection == ScrollDirection::VERTICAL ? p.y : p.x;
}

void ScrollSelection::SetAxisPosition(int32_t item, float value)
{
    Ref<OrvexEngine::Transform> t = Item(item)->get_transform();
    OrvexEngine::Vector3 p = t->get_localPosition();
    if (scrollDirection == ScrollDirection::VERTICAL)
        t->set_localPosition(OrvexEngine::Vector3(p.x, value, 0.0f));
    else
        t->set_localPosition(OrvexEngine::Vector3(value, p.y, 0.0f));
}

void ScrollSelection::TranslateAlongAxis(int32_t item, float delta)
{
    SetAxisPosition(item, AxisPosition(item) + delta);
}

void ScrollSelection::TranslateAll(float delta)
{
    for (int32_t i = 0; i < get_countItems(); ++i)
        TranslateAlongAxis(i, delta);
}

void ScrollSelection::PlaceRow(float p0, float step)
{
    for (int32_t i = 0; i < get_countItems(); ++i)
    {
        // Items may go before the carousel when a scene is torn down.
        if (Item(i))
            SetAxisPosition(i, p0 + float(i) * step);
    }
}

void ScrollSelection::GlideFinite(float step)
{
    const float p0 = AxisPosition(0);
    const float next = OrvexEngine::Mathf::Lerp(p0, targetAnchorPosition, SoccerUtilities::get_iDT() * lerpToAnchorSpeed);
    SetAxisPosition(0, next);
    for (int32_t i = 1; i < get_countItems(); ++i)
        TranslateAlongAxis(i, next - prevLerpPosition);
    prevLerpPosition = next;
    if (std::fabs(next - targetAnchorPosition) < 0.005f)
        FinishGlide(step);
}

void ScrollSelection::GlideInfinite(float step)
{
    lerpProgress = OrvexEngine::Mathf::Lerp(lerpProgress, lerpProgressTarget, SoccerUtilities::get_iDT() * lerpToAnchorSpeed);
    TranslateAll(lerpProgress - prevLerpProgress);
    prevLerpProgress = lerpProgress;
    if (std::fabs(lerpProgress - lerpProgressTarget) < 0.005f)
    {
        shouldSnap = false;
        snapPositionOffset = 0;
        PlaceRow(AxisPosition(0), step);
    }
}

void ScrollSelection::FinishGlide(float step)
{
    shouldSnap = false;
    snapPositionOffset = 0;
    currentMoveSpeed = 0.0f;
    if (!HasItems() || !Item(0))
        return;
    if (!infinteScrolling || scrollDirection == ScrollDirection::VERTICAL)
    {
        PlaceRow(targetAnchorPosition, step);
        return;
    }
    if (lerpProgress == lerpProgressTarget)
        return;
    // The rest of the glide, so the row ends where the glide was heading.
    TranslateAlongAxis(0, lerpProgressTarget - lerpProgress);
    lerpProgress = lerpProgressTarget;
    prevLerpProgress = lerpProgress;
    PlaceRow(AxisPosition(0), step);
}

void ScrollSelection::MoveByDragOrFling()
{
    if (isDragged)
        TranslateAll(mouseMovementOffset);
    else if (currentMoveSpeed != 0.0f)
        TranslateAll(currentMoveSpeed);
}

OrvexEngine::Vector2 ScrollSelection::TapPoint() const
{
    Ref<OrvexEngine::Camera> cam = GameController::get_currentGameState() == GameState::INGAME
                                       ? ScreenInfo::GetGUICamera()
                                       : OrvexEngine::Camera::get_main();
    return SoccerUtilities::ScreenToWorldPoint2D(cam, OrvexEngine::Input::get_mousePosition());
}

void ScrollSelection::ClampRow(float step)
{
    const int32_t n = get_countItems();
    if (n == 0)
        return;
    const float sign = step > 0.0f ? 1.0f : -1.0f;
    if (sign * AxisPosition(0) > sign * topAnchorPoint)
    {
        PlaceRow(topAnchorPoint, step);
        currentMoveSpeed = 0.0f;
    }
    else if (sign * AxisPosition(n - 1) < sign * bottomAnchorPoint)
    {
        PlaceRow(bottomAnchorPoint - float(n - 1) * step, step);
        currentMoveSpeed = 0.0f;
    }
}

void ScrollSelection::WrapRow(float step)
{
    const int32_t n = get_countItems();
    if (n == 0)
        return;
    const float sign = step > 0.0f ? 1.0f : -1.0f;
    const float half = 0.5f * float(n) * anchorOffset;
    while (sign * AxisPosition(0) < -half)
    {
        SetAxisPosition(0, AxisPosition(n - 1) + step);
        Ref<OrvexEngine::GameObject> first = Item(0);
        selectionItems.RemoveAt(0);
        selectionItems.Add(first);
    }
    while (sign * AxisPosition(n - 1) > half)
    {
        SetAxisPosition(n - 1, AxisPosition(0) - step);
        Ref<OrvexEngine::GameObject> last = Item(n - 1);
        selectionItems.RemoveAt(n - 1);
        selectionItems.Insert(0, last);
    }
}

void ScrollSelection::StepByControls(bool forwardHeld, bool backHeld, bool forwardReleased, bool backReleased)
{
    if (forwardHeld)
        InstaMoveTheItems(10.0f);
    else if (backHeld)
        InstaMoveTheItems(-10.0f);
    if (forwardReleased)
        SnapToAnchor(int32_t(1));
    else if (backReleased)
        SnapToAnchor(int32_t(-1));
    if (const int32_t wheel = WheelSteps())
        SnapToAnchor(int32_t(-wheel));
}

bool ScrollSelection::BeginJump(bool instantly)
{
    shouldSnap = false;
    snapPositionOffset = 0;
    currentMoveSpeed = 0.0f;
    if (!instantly)
    {
        DebugQRT::LogError("Thís feature is not implemented yet.");
        return false;
    }
    return HasItems();
}

int32_t ScrollSelection::WheelSteps() const
{
    const float wheel = OrvexEngine::Input::GetAxis("Mouse ScrollWheel");
    if (wheel > SCROLLWHEEL_THRESHOLD)
        return scrollByMouseWheelValue;
    if (wheel < -SCROLLWHEEL_THRESHOLD)
        return -scrollByMouseWheelValue;
    return 0;
}

void ScrollSelection::AddItem(const Ref<OrvexEngine::GameObject>& item)
{
    if (selectionItems.IsNull())
        selectionItems = ScriptList<Ref<OrvexEngine::GameObject>>::New();
    selectionItems.Add(item);
}

void ScrollSelection::SetSwipeEnabled(bool value)
{
    swipeEnabledGetter = value;
    if (!value)
    {
        currentMoveSpeed = 0.0f;
        isDragged = false;
        SnapToAnchor();
    }
}

void ScrollSelection::SnapToAnchor(bool breakCurrentScrolling)
{
    // Without items there is no item 0 to glide.
    if (!HasItems())
        return;
    if (shouldSnap && !breakCurrentScrolling)
        return;
    const bool infinite = infinteScrolling;
    if (!shouldSnap)
    {
        shouldSnap = true;
        const float s = InitSnap();
        if (infinite)
        {
            lerpProgress = 0.0f;
            prevLerpProgress = 0.0f;
            lerpProgressTarget = s;
        }
        const float span = float(get_countItems() - 1) * anchorOffset;
        float target = prevLerpPosition + s;
        if (scrollDirection == ScrollDirection::VERTICAL)
            target = OrvexEngine::Mathf::Clamp(target, topAnchorPoint, bottomAnchorPoint + span);
        else
            target = OrvexEngine::Mathf::Clamp(target, bottomAnchorPoint - span, topAnchorPoint);
        targetAnchorPosition = target;
    }
    if (infinite)
        lerpProgressTarget += float(snapPositionOffset) * anchorOffset;
    else
        CalculateWithSnapOffset();
}

void ScrollSelection::SnapToAnchor(int32_t itemOffset)
{
    snapPositionOffset = itemOffset;
    isDragged = false;
    shouldSnap = false;
    currentMoveSpeed = 0.0f;
    SnapToAnchor(true);
}

void ScrollSelection::Snap()
{
    if (!shouldSnap || !HasItems())
        return;
    if (infinteScrolling)
        ExecuteSnapInfinite();
    else
        ExecuteSnapNotInfinite();
}

void ScrollSelection::InstaMoveTheItems(float moveValue)
{
    shouldSnap = false;
    isDragged = false;
    snapPositionOffset = 0;
    currentMoveSpeed = 0.0f;
    TranslateAll(moveValue * SoccerUtilities::get_iDT());
}

float ScrollSelection::ReturnLastMouseMovementOffsets() const
{
    float sum = 0.0f;
    int32_t moving = 0;
    for (float offset : lastMouseMovementOffsets)
    {
        if (SoccerUtilities::IsApproximatelyEqual(offset, 0.0f, 0.0001f))
            continue;
        sum += offset;
        ++moving;
    }
    return moving == 0 ? 0.0f : sum / float(moving);
}

void ScrollSelection::ResetLastMouseMovementOffsets()
{
    for (float& offset : lastMouseMovementOffsets)
        offset = 0.0f;
}

void ScrollSelection::DeactivateItemsOutsideBorders(float topBorder, float bottomBorder)
{
    for (int32_t i = 0; i < get_countItems(); ++i)
    {
        const float p = AxisPosition(i);
        Item(i)->SetActive(bottomBorder <= p && p <= topBorder);
    }
}

void ScrollSelection::RemoveItemFromSelection(int32_t itemId)
{
    if (itemId < 0 || itemId >= get_countItems())
    {
        DebugQRT::LogError("You tried to remove an item from the scroll selection that doesn't exist. Please fix that call. "
                           "Here is your exception:");
        DebugQRT::LogError((std::string("ArgumentOutOfRangeException: index ") + std::to_string(itemId) + " outside 0 to " +
                           std::to_string(get_countItems() - 1) + "\n  at Game.ScrollSelection.RemoveItemFromSelection")
                               .c_str());
        return;
    }
    Ref<OrvexEngine::GameObject> item = Item(itemId);
    selectionItems.RemoveAt(itemId);
    if (item)
        OrvexEngine::Object::Destroy(item);
    if (inited && itemPoints)
        itemPoints->SetNewItemCount(get_countItems());
}

void ScrollSelection::OnNewItemSelected(int32_t _itemIndex)
{
    if (itemPoints)
        itemPoints->SetPointSelected(_itemIndex);
}

void ScrollSelection::Awake()
{
    if (!infinteScrolling)
        set_scrollPercent(scrollPercentMin);
    if (inited)
    {
        SnapToAnchor(true);
        return;
    }
    if (!HasItems())
        return;
    defaultScale = Item(0)->get_transform()->get_localScale();
    OrvexEngine::Vector3 p = Item(0)->get_transform()->get_localPosition();
    defaultLocalPosition = OrvexEngine::Vector2(p.x, p.y);
    // The axis is known before the layout, which reads and writes along it.
    SetScrollDirection();
    CalculateStartPoints();
    const float n = float(get_countItems());
    scrollPercentMin = topAnchorPoint;
    scollPercentMax = topAnchorPoint + anchorOffset * ((n - 1.0f) - (topAnchorPoint - bottomAnchorPoint) / anchorOffset);
    ScrollSelectionInit();
    if (itemPoints)
        itemPoints->Init(this);
    inited = true;
}

void ScrollSelection::Update()
{
    if (!HasItems())
        return;
    if (get_swipeEnabled())
        HandleControls();
    Snap();

    if (isDragged && get_swipeEnabled())
    {
        Ref<OrvexEngine::Camera> cam = OrvexEngine::Camera::get_main();
        OrvexEngine::Vector2 now = SoccerUtilities::ScreenToWorldPoint2D(cam, InputController::TouchPosition(0));
        OrvexEngine::Vector2 before = SoccerUtilities::ScreenToWorldPoint2D(cam, InputController::TouchPrevPosition(0));
        mouseMovementOffset = scrollDirection == ScrollDirection::VERTICAL ? now.y - before.y : now.x - before.x;
        for (int k = 7; k >= 1; --k)
            lastMouseMovementOffsets[k] = lastMouseMovementOffsets[k - 1];
        lastMouseMovementOffsets[0] = mouseMovementOffset;
    }
    else
    {
        mouseMovementOffset = 0.0f;
    }

    if (isDragged && get_swipeEnabled() && InputController::TouchUp(0))
    {
        isDragged = false;
        currentMoveSpeed = ReturnLastMouseMovementOffsets();
        if (currentMoveSpeed == 0.0f)
            SnapToAnchor();
    }

    const float d = currentMoveSpeed;
    if (get_swipeEnabled())
    {
        MoveTheItems();
        if (currentMoveSpeed != 0.0f)
        {
            const float s = d > 0.0f ? 1.0f : -1.0f;
            currentMoveSpeed -= s * scrollingSlowdownValue * OrvexEngine::Mathf::Clamp(SoccerUtilities::get_iDT(), 0.0f, 0.02f);
        }
    }
    if ((d > 0.0f && currentMoveSpeed < 0.0f) || (d <= 0.0f && currentMoveSpeed > 0.0f))
    {
        currentMoveSpeed = 0.0f;
        SnapToAnchor();
    }

    if (infinteScrolling)
        MoveObjectsIfOutOfScreen();
    else
        ClampItemsBetweenBorders();
    if (useDeactivateItemsAtBorder)
        DeactivateItemsOutsideBorders(deactivateTopBorder, deactivateBottomBorder);
    if (useScaleMiddleObject)
        ChooseSelectedItem();
    if (!infinteScrolling)
        CalculateScrollPercent();
    ScrollSelectionUpdate();
}

void ScrollSelection::OnMouseDown()
{
    if (!get_swipeEnabled())
        return;
    isDragged = true;
    shouldSnap = false;
    snapPositionOffset = 0;
    mouseDragDistance = 0.0f;
    currentMoveSpeed = 0.0f;
    clickInited = true;
    ResetLastMouseMovementOffsets();
}

void ScrollSelection::OnMouseDrag()
{
    if (!clickInited)
        return;
    mouseDragDistance += std::fabs(mouseMovementOffset);
    if (mouseDragDistance > 0.3f)
        clickInited = false;
}

void ScrollSelection::OnMouseUp()
{
    if (!clickInited || !ButtonBase::get_buttonsAllowed() || !get_swipeEnabled())
        return;
    ClickedOnSelection();
    if (shouldBeScrolledByClick)
        ScrollByClick();
}

void ScrollSelection::ChooseSelectedItem()
{
    const float a = anchorOffset;
    const bool top = scrollDirection == ScrollDirection::HORIZONTAL && scrollAnchor == ScrollAnchor::TOP;
    for (int32_t i = 0; i < get_countItems(); ++i)
    {
        Ref<OrvexEngine::GameObject> item = Item(i);
        Ref<OrvexEngine::Transform> t = item->get_transform();
        const float p = AxisPosition(i);
        if (-a < p && p < a)
        {
            if (-0.5f * a < p && p < 0.5f * a)
            {
                set_selectedItem(item);
                if (item != prevSelectedItem)
                {
                    ScriptArray<Ref<OrvexEngine::MonoBehaviour>> scripts =
                        item->GetComponentsInChildren<OrvexEngine::MonoBehaviour>(false);
                    for (int32_t k = 0; k < scripts.Length(); ++k)
                    {
                        Ref<OrvexEngine::MonoBehaviour> script = scripts.Get(k);
                        if (!script || !script->get_enabled())
                            continue;
                        if (ISwipeSelectionButton* button = dynamic_cast<ISwipeSelectionButton*>(script.Get()))
                            button->OnButtonSwipeSelected();
                    }
                    prevSelectedItem = item;
                    OnNewItemSelected(i);
                }
            }
            const float f = std::fabs(1.0f - std::fabs(p) / a);
            OrvexEngine::Vector3 scale(defaultScale.x + f * (maxScale - defaultScale.x),
                                       defaultScale.y + f * (maxScale - defaultScale.y), 1.0f);
            t->set_localScale(scale);
            if (top)
            {
                OrvexEngine::Vector3 lp = t->get_localPosition();
                t->set_localPosition(OrvexEngine::Vector3(lp.x, defaultLocalPosition.y + 1.0f - scale.y / defaultScale.y, 0.0f));
            }
        }
        else
        {
            if (t->get_localScale() != defaultScale)
                t->set_localScale(defaultScale);
            if (top)
            {
                OrvexEngine::Vector3 lp = t->get_localPosition();
                if (OrvexEngine::Vector2(lp.x, lp.y) != OrvexEngine::Vector2(lp.x, defaultLocalPosition.y))
                    t->set_localPosition(OrvexEngine::Vector3(lp.x, defaultLocalPosition.y, 0.0f));
            }
        }
    }
}

void ScrollSelection::CalculateScrollPercent()
{
    const float range = scollPercentMax - scrollPercentMin;
    // A single visible page has no range to scroll through.
    if (range == 0.0f)
    {
        set_scrollPercent(0.0f);
        return;
    }
    set_scrollPercent(OrvexEngine::Mathf::Clamp01((AxisPosition(0) - scrollPercentMin) / range));
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::ScrollAnchor, kGameImageName, "", "ScrollAnchor")
ORVEX_SCRIPT_ENUM(Game::ScrollDirection, kGameImageName, "", "ScrollDirection")

using Game::ScrollSelection;
ORVEX_SCRIPT_CLASS(ScrollSelection, kGameImageName, "", "ScrollSelection", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(get_scrollPercent);
    ORVEX_METHOD(set_scrollPercent);
    ORVEX_METHOD(get_swipeEnabled);
    ORVEX_METHOD(set_swipeEnabled);
    ORVEX_METHOD(get_selectedItem);
    ORVEX_METHOD(set_selectedItem);
    ORVEX_METHOD(get_countItems);
    ORVEX_METHOD(SetSwipeEnabled);
    ORVEX_METHOD(Snap);
    ORVEX_METHOD(InstaMoveTheItems);
    ORVEX_METHOD(ReturnLastMouseMovementOffsets);
    ORVEX_METHOD(ResetLastMouseMovementOffsets);
    ORVEX_METHOD(DeactivateItemsOutsideBorders);
    ORVEX_METHOD(RemoveItemFromSelection);
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(OnMouseDown);
    ORVEX_METHOD(OnMouseDrag);
    ORVEX_METHOD(OnMouseUp);
    ORVEX_FIELD(selectionItems);
    ORVEX_FIELD(anchorOffset);
    ORVEX_FIELD(scrollAnchor);
    ORVEX_FIELD(infinteScrolling);
    ORVEX_FIELD(useScaleMiddleObject);
    ORVEX_FIELD(maxScale);
    ORVEX_FIELD(useDeactivateItemsAtBorder);
    ORVEX_FIELD(deactivateTopBorder);
    ORVEX_FIELD(deactivateBottomBorder);
    ORVEX_FIELD(anchorBorderOffsetTop);
    ORVEX_FIELD(anchorBorderOffsetBottom);
    ORVEX_FIELD(scollToItemOffset);
    ORVEX_FIELD(itemPoints);
    ORVEX_FIELD(shouldBeScrolledByClick);
    ORVEX_FIELD(scrollByMouseWheelValue);
}
