#pragma once
// The level's HUD panel: its elements slide in and out as one group, the coin display's
// elements as a group of their own, on request of the level flow and the menus.
#include <vector>
#include "ScriptAPI/Behaviour.h"

class UITweener;

namespace Game
{
// One HUD element: in plays its tween forward, out backward; a repeated move is ignored.
class HUDElement : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HUDElement)
public:
    void Start();
    void MoveIn();
    void MoveOut();
    bool get_isShown() const { return isShown; }
    void set_isShown(bool value) { isShown = value; }

    Ref<UITweener> tween;
    bool isShown = false;
};

class HUDPanel : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HUDPanel)
public:
    void Awake();
    void Start();
    void OnDestroy();

    // On the current panel; the coin display changes only with a real change of the panel.
    static void SetVisible(bool state, bool includeCoinHud);
    static void SetVisibleCoinShop(bool state);
    // The coin display's plus sign stays off while the coin shop is the open popup.
    static bool get_plusButtonShouldBeShow();

    void Show();
    void Hide();
    void ShowCoinDisplay();
    void HideCoinDisplay();

    static Ref<HUDPanel> Instance;

    std::vector<Ref<HUDElement>> hudElements;
    std::vector<Ref<HUDElement>> coinDisplayHudThings;
    bool isVisible = false;
};
} // namespace Game
