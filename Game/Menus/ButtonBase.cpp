#include "Game/Menus/ButtonBase.h"
#include <algorithm>
#include <cmath>
#include "Game/Effects/SnapView.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"

namespace Game
{
bool ButtonBase::ButtonsAllowedGetter = true;

namespace
{
float MainCameraFieldOfView(float fallback)
{
    Ref<OrvexEngine::Camera> main = OrvexEngine::Camera::get_main();
    return main ? main->get_fieldOfView() : fallback;
}
} // namespace

bool ButtonBase::get_buttonsAllowed()
{
    if (!ButtonsAllowedGetter)
        return false;
    if (SnapView::Showing() || SpinnerDisplayLoading::spinnerDisplayCurrentlyActive)
        return false;
    return !MenuControllerParent::get_inTransition();
}

void ButtonBase::set_buttonsAllowed(bool value)
{
    ButtonsAllowedGetter = value;
}

void ButtonBase::Awake()
{
    if (!clickSound)
        clickSound = OrvexEngine::Resources::Load<OrvexEngine::AudioClip>("Audio/ButtonTap");
    startFOV = MainCameraFieldOfView(startFOV);
    myRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    if (IconHolder)
        iconRenderer = IconHolder->GetComponent<OrvexEngine::SpriteRenderer>();
    if (selectedBackground)
        normalBackground = unselectedBackground ? unselectedBackground
                           : myRenderer         ? myRenderer->get_sprite()
                                                : Ref<OrvexEngine::Sprite>();
    // A button without a selected background still gets its icon back on deselect.
    if (iconRenderer)
        normalIcon = unselectedIcon ? unselectedIcon : iconRenderer->get_sprite();
    OnButtonAwake();
}

void ButtonBase::Start()
{
    myTransform = get_transform();
    const OrvexEngine::Vector3 scale = myTransform->get_localScale();
    origScale = OrvexEngine::Vector2(scale.x, scale.y);
    maxScale = targetScale = overrideScaling ? 1.0f : scale.x;
    OnButtonStart();
}

void ButtonBase::LateUpdate()
{
    const float step = SoccerUtilities::get_iDT() * scaleSpeed;
    if (currentScale < targetScale)
        currentScale = std::min(currentScale + step, targetScale);
    else
        currentScale = std::max(currentScale - step, targetScale);
    OrvexEngine::Vector3 wanted = overrideScaling
                                      ? OrvexEngine::Vector3(origScale.x * currentScale, origScale.y * currentScale, 0.0f)
                                      : OrvexEngine::Vector3(currentScale, currentScale, currentScale);
    if (keepSize && startFOV != 0.0f)
    {
        const float zoom = MainCameraFieldOfView(startFOV) / startFOV;
        wanted = OrvexEngine::Vector3(wanted.x * zoom, wanted.y * zoom, wanted.z * zoom);
    }
    if (myTransform && myTransform->get_localScale() != wanted)
        myTransform->set_localScale(wanted);
    if (selected)
        Wobble();
    OnButtonUpdate();
}

void ButtonBase::Wobble()
{
    if (!shouldWobble || !myTransform)
        return;
    timer += SoccerUtilities::get_iDT();
    const float s = maxScale + std::fabs(std::sin(timer * 4.0f * scaleSpeed)) * wobbleAmplitude;
    myTransform->set_localScale(overrideScaling ? OrvexEngine::Vector3(origScale.x * s, origScale.y * s, 0.0f)
                                                : OrvexEngine::Vector3(s, s, s));
}

void ButtonBase::set_Selected(bool value)
{
    if (value)
        OnSelect();
    else
        OnDeselect();
    selected = value;
}

bool ButtonBase::IsFocused() const
{
    const MenuControllerParent* menu = MenuControllerParent::currentMenuController.Get();
    return menu != nullptr && menu->selectedObject && menu->selectedObject.Get() == get_gameObject().Get();
}

void ButtonBase::OnMouseDown()
{
    if (!get_gameObject()->get_activeInHierarchy() || !buttonIsEnabled || !get_buttonsAllowed())
        return;
    mouseHasExitButton = false;
    targetScale = maxScale * 0.85f;
    OnSelect();
    selected = true;
    OnButtonDown();
}

void ButtonBase::OnMouseUpAsButton()
{
    if (!get_gameObject()->get_activeInHierarchy() || !buttonIsEnabled || !get_buttonsAllowed() || mouseHasExitButton)
        return;
    SoccerUtilities::PlayVibration(24);
    targetScale = maxScale;
    if (!IsFocused())
    {
        OnDeselect();
        selected = false;
    }
    if (fadeOut)
        FadeOutAndCallMethod(Func{"OnButtonUp"});
    else
        OnButtonUp();
    if (playSound && MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(clickSound, 1.0f, true, 0, false);
}

void ButtonBase::OnMouseEnter()
{
    OnButtonEnter();
}

void ButtonBase::OnMouseExit()
{
    if (IsFocused() && shouldWobble)
        return;
    mouseHasExitButton = true;
    OnDeselect();
    selected = false;
    OnButtonExit();
}

void ButtonBase::OnEnterDown()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    selectionPress = true;
    OnMouseDown();
}

void ButtonBase::OnEnterUp()
{
    if (!get_gameObject()->get_activeInHierarchy() || !selectionPress)
        return;
    OnMouseUpAsButton();
}

void ButtonBase::FadeOutAndCallMethod(const Func& del)
{
    if (del.methodName == nullptr)
        throw ArgumentNullException("del");
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->FadeOut(0.45f);
    Invoke(del.methodName, 0.5f);
}

void ButtonBase::ChangeButtonIconSelected(const Ref<OrvexEngine::Sprite>& newIcon)
{
    selectedIcon = newIcon;
    if (selected && iconRenderer)
        iconRenderer->set_sprite(selectedIcon);
}

void ButtonBase::ChangeButtonIconUnselected(const Ref<OrvexEngine::Sprite>& newIcon)
{
    unselectedIcon = newIcon;
    if (!selected)
    {
        if (iconRenderer)
            iconRenderer->set_sprite(unselectedIcon);
        normalIcon = unselectedIcon;
    }
}

void ButtonBase::DebugCheckForStuffNull()
{
    if (!IconHolder)
        throw OrvexEngine::UnassignedReferenceException("IconHolder is null");
    if (!iconRenderer)
        throw OrvexEngine::UnassignedReferenceException("iconRenderer is null");
    if (!selectedIcon)
        throw OrvexEngine::UnassignedReferenceException("selectedIcon is null");
}

void ButtonBase::OnSelect()
{
    if (selectedBackground)
    {
        if (!myRenderer)
            myRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
        if (!myRenderer)
            OrvexEngine::Debug::LogError(ScriptString("Trying to set a sprite on a null sprite renderer, Object is: ") +
                                         get_gameObject()->get_name());
        else
            myRenderer->set_sprite(selectedBackground);
    }
    if (iconRenderer)
        iconRenderer->set_sprite(selectedIcon);
    OnButtonSelect();
}

void ButtonBase::OnDeselect()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    selectionPress = false;
    if (normalBackground && myRenderer)
        myRenderer->set_sprite(normalBackground);
    if (iconRenderer)
        iconRenderer->set_sprite(normalIcon);
    targetScale = maxScale;
    OnButtonDeselect();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ButtonAchievementsOpen;
using Game::ButtonBase;
ORVEX_SCRIPT_CLASS(ButtonBase, kGameImageName, "", "ButtonBase", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(get_buttonsAllowed);
    ORVEX_METHOD(set_buttonsAllowed);
    ORVEX_METHOD(get_Selected);
    ORVEX_METHOD(set_Selected);
    ORVEX_METHOD(getEnabled);
    ORVEX_METHOD(setEnabled);
    ORVEX_METHOD(OnEnterDown);
    ORVEX_METHOD(OnEnterUp);
    ORVEX_METHOD(DebugCheckForStuffNull);
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnMouseDown);
    ORVEX_METHOD(OnMouseUpAsButton);
    ORVEX_METHOD(OnMouseEnter);
    ORVEX_METHOD(OnMouseExit);
    ORVEX_METHOD(OnButtonDown);
    ORVEX_METHOD(OnButtonUp);
    ORVEX_METHOD(OnButtonEnter);
    ORVEX_METHOD(OnButtonExit);
    ORVEX_METHOD(OnButtonAwake);
    ORVEX_METHOD(OnButtonStart);
    ORVEX_METHOD(OnButtonUpdate);
    ORVEX_METHOD(OnButtonSelect);
    ORVEX_METHOD(OnButtonDeselect);
    ORVEX_METHOD(OnButtonGamepadOrKeyboardSelect);
    ORVEX_METHOD(OnButtonGamepadOrKeyboardDeselect);
    ORVEX_METHOD(Wobble);
    ORVEX_STATIC_FIELD(ButtonsAllowedGetter);
    ORVEX_FIELD(shouldWobble);
    ORVEX_FIELD(clickSound);
    ORVEX_FIELD(buttonIsEnabled);
    ORVEX_FIELD(keepSize);
    ORVEX_FIELD(IconHolder);
    ORVEX_FIELD(selectedBackground);
    ORVEX_FIELD(unselectedBackground);
    ORVEX_FIELD(selectedIcon);
    ORVEX_FIELD(unselectedIcon);
    ORVEX_FIELD(onUp);
    ORVEX_FIELD(onDown);
    ORVEX_FIELD(onLeft);
    ORVEX_FIELD(onRight);
    ORVEX_FIELD(fadeOut);
    ORVEX_FIELD(overrideScaling);
}
ORVEX_SCRIPT_CLASS(ButtonAchievementsOpen, kGameImageName, "", "ButtonAchievementsOpen", Game::ButtonBase,
                   kTypeAttributePublic) {}
