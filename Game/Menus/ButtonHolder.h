#pragma once
// A placeholder where a shared button prefab appears: it makes the prefab its own child at
// start-up (once, whether Init or Awake comes first), gives the copy its layer and sorting,
// and answers menu navigation with its own neighbours while handing the selection to the
// copied button.
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ISelectableButton.h"
#include "Game/Menus/ScrollSelection.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class ButtonHolder : public OrvexEngine::MonoBehaviour, public ISelectableButton
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonHolder)
public:
    void Awake() { Init(); }
    void Init();
    void InstantiateTheButton();
    // The layer index carried in the value.
    static void ChangeLayersRecursively(const Ref<OrvexEngine::Transform>& t, int32_t layer);
    void ChangeSortingLayersRecursively(const Ref<OrvexEngine::Transform>& t, const ScriptString& layerName, int32_t order);
    Ref<ButtonBase> get_holdingButton() const { return holdingButton; }

    // Without a button (no prefab) the forwarding members do nothing and read as unselected.
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelRight() override { return onRight; }
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelLeft() override { return onLeft; }
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelUp() override { return onUp; }
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelDown() override { return onDown; }
    bool get_selectabelButton_Selected() override { return holdingButton && holdingButton->get_Selected(); }
    void set_selectabelButton_Selected(bool value) override;
    void SelectabelButton_OnButtonGamepadOrKeyboardDeselect() override;
    void SelectabelButton_OnButtonGamepadOrKeyboardSelect() override;
    void SelectabelButton_OnEnterDown() override;
    void SelectabelButton_OnEnterUp() override;

    Ref<OrvexEngine::GameObject> onUp;
    Ref<OrvexEngine::GameObject> onDown;
    Ref<OrvexEngine::GameObject> onLeft;
    Ref<OrvexEngine::GameObject> onRight;
    Ref<OrvexEngine::GameObject> buttonPrefab;
    bool changeButtonLayersToMyLayer = true;
    bool changeButtonSortingLayers = true;
    int32_t baseValueSortingOrder = 0;
    ScriptString targetLayerName = ScriptString::Empty();

private:
    Ref<ButtonBase> holdingButton;
    bool inited = false;
};

// The scene's registry of button holders, read by the game controller.
class ButtonHolderReferences : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonHolderReferences)
public:
    void Awake();
    // Null when the scene has no registry.
    static ScriptArray<Ref<ButtonHolder>> get_buttonHoldersInScene();

    ScriptArray<Ref<ButtonHolder>> g_buttonHoldersInScene;
    static Ref<ButtonHolderReferences> instance;
};

// An item of a swipe selection; the drag record is kept but no behaviour of the game uses it.
class SwipeSelectionItem : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SwipeSelectionItem)
public:
    ScriptString GetItemId() const { return itemID; }
    // The list the item belongs to: its parent's.
    void Start();

    ScriptString itemID;
    bool dragging = false;
    float deltaX = 0.0f;
    OrvexEngine::Vector3 currentMousePosition;
    OrvexEngine::Vector3 lastMousePosition;
    Ref<ScrollSelection> scrollSelection;
};

class SwipeSelectionItemChapterSelection : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SwipeSelectionItemChapterSelection)
public:
    int32_t myChapter = 0;
};
} // namespace Game
