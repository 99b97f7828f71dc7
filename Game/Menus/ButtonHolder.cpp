#include "Game/Menus/ButtonHolder.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<ButtonHolderReferences> ButtonHolderReferences::instance;

void ButtonHolder::Init()
{
    if (inited)
        return;
    inited = true;
    InstantiateTheButton();
}

void ButtonHolder::InstantiateTheButton()
{
    if (!buttonPrefab)
    {
        DebugQRT::LogError("There is no Button Attached to this gameobject, but we need it. Please serialize the prefab.");
        return;
    }
    Ref<OrvexEngine::Transform> own = get_transform();
    Ref<OrvexEngine::GameObject> copy = CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
        Ref<OrvexEngine::Object>(buttonPrefab), own->get_position(), own->get_localRotation()));
    holdingButton = copy->GetComponent<ButtonBase>();
    copy->get_transform()->set_parent(own);
    // The name is kept while its view is read: a view of the returned temporary would dangle.
    const ScriptString fullName = copy->get_name();
    const std::string_view name = fullName.View();
    copy->set_name(ScriptString(name.substr(0, name.size() >= 7 ? name.size() - 7 : 0)));
    if (changeButtonLayersToMyLayer)
        ChangeLayersRecursively(copy->get_transform(), get_gameObject()->get_layer());
    if (changeButtonSortingLayers)
        ChangeSortingLayersRecursively(copy->get_transform(), targetLayerName, baseValueSortingOrder);
}

void ButtonHolder::ChangeLayersRecursively(const Ref<OrvexEngine::Transform>& t, int32_t layer)
{
    t->get_gameObject()->set_layer(layer);
    for (int32_t i = 0; i < t->get_childCount(); ++i)
        ChangeLayersRecursively(t->GetChild(i), layer);
}

void ButtonHolder::ChangeSortingLayersRecursively(const Ref<OrvexEngine::Transform>& t, const ScriptString& layerName,
                                                  int32_t order)
{
    if (Ref<OrvexEngine::Renderer> renderer = t->get_gameObject()->GetComponent<OrvexEngine::Renderer>())
    {
        if (!(layerName == ""))
            renderer->set_sortingLayerName(layerName);
        renderer->set_sortingOrder(renderer->get_sortingOrder() + baseValueSortingOrder);
    }
    for (int32_t i = 0; i < t->get_childCount(); ++i)
        ChangeSortingLayersRecursively(t->GetChild(i), layerName, order);
}

void ButtonHolder::set_selectabelButton_Selected(bool value)
{
    if (holdingButton)
        holdingButton->set_Selected(value);
}

void ButtonHolder::SelectabelButton_OnButtonGamepadOrKeyboardDeselect()
{
    if (holdingButton)
        holdingButton->OnButtonGamepadOrKeyboardDeselect();
}

void ButtonHolder::SelectabelButton_OnButtonGamepadOrKeyboardSelect()
{
    if (holdingButton)
        holdingButton->OnButtonGamepadOrKeyboardSelect();
}

void ButtonHolder::SelectabelButton_OnEnterDown()
{
    if (holdingButton)
        holdingButton->OnEnterDown();
}

void ButtonHolder::SelectabelButton_OnEnterUp()
{
    if (holdingButton)
        holdingButton->OnEnterUp();
}

void ButtonHolderReferences::Awake()
{
    if (!instance)
        instance = this;
    else
        DebugQRT::LogError("There are more than one ButtonHolderReference Scripts in Scene. Please fix.");
}

void SwipeSelectionItem::Start()
{
    const Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    scrollSelection = parent ? parent->get_gameObject()->GetComponent<ScrollSelection>() : Ref<ScrollSelection>();
}

ScriptArray<Ref<ButtonHolder>> ButtonHolderReferences::get_buttonHoldersInScene()
{
    return instance ? instance->g_buttonHoldersInScene : ScriptArray<Ref<ButtonHolder>>();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ButtonHolder;
using Game::ButtonHolderReferences;
using Game::SwipeSelectionItem;
using Game::SwipeSelectionItemChapterSelection;
ORVEX_SCRIPT_CLASS(ButtonHolder, kGameImageName, "", "ButtonHolder", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Init);
    ORVEX_METHOD(InstantiateTheButton);
    ORVEX_FIELD(onUp);
    ORVEX_FIELD(onDown);
    ORVEX_FIELD(onLeft);
    ORVEX_FIELD(onRight);
    ORVEX_FIELD(buttonPrefab);
    ORVEX_FIELD(changeButtonLayersToMyLayer);
    ORVEX_FIELD(changeButtonSortingLayers);
    ORVEX_FIELD(baseValueSortingOrder);
    ORVEX_FIELD(targetLayerName);
}
ORVEX_SCRIPT_CLASS(ButtonHolderReferences, kGameImageName, "", "ButtonHolderReferences", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(get_buttonHoldersInScene);
    ORVEX_STATIC_FIELD(instance);
    ORVEX_FIELD(g_buttonHoldersInScene);
}
ORVEX_SCRIPT_CLASS(SwipeSelectionItem, kGameImageName, "", "SwipeSelectionItem", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(GetItemId);
    ORVEX_METHOD(Start);
    ORVEX_FIELD(itemID);
    ORVEX_FIELD(dragging);
    ORVEX_FIELD(deltaX);
    ORVEX_FIELD(currentMousePosition);
    ORVEX_FIELD(lastMousePosition);
}
ORVEX_SCRIPT_CLASS(SwipeSelectionItemChapterSelection, kGameImageName, "", "SwipeSelectionItemChapterSelection",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(myChapter);
}
