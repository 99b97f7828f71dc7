#include "Services/Managed/Game/ScrollSelectionCoinShop.h"
#include <charconv>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/InputController.h"
#include "Game/Input/ScreenInfo.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/ChildLookup.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/CoinShopScript.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"

namespace Game
{
bool ScrollSelectionCoinShop::offerwallEnable = true;
Ref<ScrollSelectionCoinShop> ScrollSelectionCoinShop::s_Instance;

namespace
{
// The item id of a selection item; false when it has none.
bool ItemIdOf(const Ref<OrvexEngine::GameObject>& item, int32_t& id)
{
    Ref<SwipeSelectionItem> swipe = item ? item->GetComponent<SwipeSelectionItem>() : Ref<SwipeSelectionItem>();
    return swipe && ParseItemId(std::string(swipe->GetItemId().View()), id);
}
} // namespace

bool ParseItemId(const std::string& text, int32_t& id)
{
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && at == end && !text.empty();
}

ScrollSelectionCoinShop::ScrollSelectionCoinShop()
    : itemCostsDict{{5, "100"}, {6, "offerwall"}}
{
}

void ScrollSelectionCoinShop::RemoveItemsThatNoLongerApply()
{
    // A scene started on its own (not through the boot scene) has no saved like to look up.
    if (!GameController::instance)
        OrvexEngine::Debug::LogError(ScriptString("The coin shop needs the game controller of the boot scene."));
    else if (GameController::instance->get_GetLikedUsStatus())
        SetInstallation("100");
    if (!offerwallEnable)
        SetInstallation("offerwall");
}

void ScrollSelectionCoinShop::ScrollToStartItem()
{
    int32_t target = GameController::GetScrollToItemCoinShop();
    if (target < 0 || target >= get_countItems())
        target = get_countItems() - 1;
    if (target >= 0)
        ScrollToItem(target, true);
}

void ScrollSelectionCoinShop::Awake()
{
    if (!s_Instance)
        s_Instance = this;
    RemoveItemsThatNoLongerApply();
    ScrollSelection::Awake();
    if (Ref<OrvexEngine::Transform> parent = get_transform()->get_parent())
        coinShop = parent->get_gameObject()->GetComponent<CoinShopScript>();
    if (!awakeFirst)
    {
        DebugQRT::Log(ScriptString("Scroll to Item on Awake"));
        ScrollToStartItem();
        awakeFirst = true;
    }
}

void ScrollSelectionCoinShop::OnEnable()
{
    RemoveItemsThatNoLongerApply();
    if (awakeFirst)
    {
        awakeFirst = false;
        return;
    }
    DebugQRT::Log(ScriptString("Scroll to Item on Enable"));
    ScrollToStartItem();
}

void ScrollSelectionCoinShop::SetInstallation(const std::string& _value)
{
    for (const auto& [id, coins] : itemCostsDict)
    {
        if (coins != _value)
            continue;
        for (int32_t index = get_countItems() - 1; index >= 0; --index)
        {
            int32_t itemId = 0;
            if (ItemIdOf(Item(index), itemId) && itemId == id)
                RemoveItemFromSelection(index);
        }
        return;
    }
}

void ScrollSelectionCoinShop::ClickedOnSelection()
{
    ScrollSelection::ClickedOnSelection();
    if (!get_selectedItem())
        return;
    const GameState state = GameController::get_currentGameState();
    if (state == GameState::MENU)
    {
        itemButton = FindChildObject(get_selectedItem(), "ItemBackground");
        Ref<OrvexEngine::Renderer> renderer = itemButton ? itemButton->GetComponent<OrvexEngine::Renderer>()
                                                         : Ref<OrvexEngine::Renderer>();
        if (!renderer)
            throw NullReferenceException("A coin shop item needs a drawn \"ItemBackground\".");
        const OrvexEngine::Vector2 touch = SoccerUtilities::ScreenToWorldPoint2D(
            OrvexEngine::Camera::get_main(), InputController::TouchPosition(0));
        const OrvexEngine::Vector3 centre = get_transform()->get_position();
        const OrvexEngine::Vector3 size = renderer->get_bounds().get_size();
        if (centre.x - size.x * 0.5f < touch.x && touch.x < centre.x + size.x * 0.5f &&
            centre.y - size.y * 0.5f < touch.y && touch.y < centre.y + size.y * 0.5f)
            OnClickEvent();
    }
    else if (state == GameState::INGAME)
    {
        // Over a level the selected item sits in a fixed part of the screen.
        const OrvexEngine::Vector2 touch =
            SoccerUtilities::ScreenToWorldPoint2D(ScreenInfo::GetMainCamera(), InputController::TouchPosition(0));
        const float left = ScreenInfo::get_cameraLeft();
        const float bottom = ScreenInfo::get_cameraBottom();
        const float width = ScreenInfo::GetScreenWidth();
        const float height = ScreenInfo::GetScreenHeight();
        if (left + 0.44f * width < touch.x && touch.x < left + 0.555f * width && bottom + 0.31f * height < touch.y &&
            touch.y < bottom + 0.65f * height)
            OnClickEvent();
    }
}

void ScrollSelectionCoinShop::ScrollSelectionUpdate()
{
    if (InputController::get_ControlEnterUp())
        OnClickEvent();
}

void ScrollSelectionCoinShop::OnClickEvent()
{
    Ref<OrvexEngine::GameObject> selected = get_selectedItem();
    itemScript = selected ? selected->GetComponent<SwipeSelectionItem>() : Ref<SwipeSelectionItem>();
    if (!itemScript)
        throw NullReferenceException("The selected coin shop item has no item script.");
    const std::string id(itemScript->GetItemId().View());
    int32_t itemId = 0;
    const std::string shopId =
        ParseItemId(id, itemId) && coinShop ? std::string(coinShop->GetShopItemID(itemId).View()) : std::string();
    DebugQRT::Log(ScriptString(shopId));
    if (id != "5")
        SpinnerDisplayLoading::SetSpinnerEnabled(true);
    if (shopId == "free")
    {
        SetInstallation("100");
        GameController::FacebookLikedUs();
    }
    else if (shopId == "offerwall")
    {
        SpinnerDisplayLoading::SetSpinnerEnabled(true);
        VirtualCurrencyController::OpenOfferwall();
    }
}
} // namespace Game

using Game::ScrollSelectionCoinShop;
ORVEX_SCRIPT_CLASS(ScrollSelectionCoinShop, kGameImageName, "", "ScrollSelectionCoinShop", Game::ScrollSelectionHorizontal,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnClickEvent);
    ORVEX_METHOD(Destroy);
    ORVEX_FIELD(coinShop);
    ORVEX_FIELD(itemButton);
    ORVEX_FIELD(itemScript);
    ORVEX_FIELD(awakeFirst);
}
