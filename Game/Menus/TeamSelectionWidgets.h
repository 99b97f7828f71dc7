#pragma once
// The team and jersey pages' widgets: each team flag dims while off centre and confirms the
// team on a quick tap of the centred flag; the title under the flags names the centred team
// and makes it the player's team at once; the play button moves on from the flags and, on
// the jersey page, presses the centred jersey.
#include <cstdint>
#include "Game/Menus/ButtonBase.h"
#include "ScriptAPI/Math/Color.h"

class CCText;
class ScriptString;

namespace Game
{
class ScrollSelection;

class TeamSelectionFlag : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TeamSelectionFlag)
public:
    static constexpr float kTapSeconds = 0.1f;

    void Start();
    void Update();
    void OnMouseDown();
    void OnMouseUpAsButton();

    Ref<OrvexEngine::AudioClip> clickSound;
    Ref<ScrollSelection> swipeSelection;
    Ref<OrvexEngine::GameObject> selectedObject;
    OrvexEngine::Color unselectedColor;
    OrvexEngine::Color selectedColor;
    bool isClickable = true;
    bool isClicked = false;
    float isClickedTimer = 0.0f;
    Ref<OrvexEngine::SpriteRenderer> sRenderer;

private:
    bool IsSelected() const;
};

class TeamSelectionTextDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TeamSelectionTextDisplay)
public:
    void Start();
    void Update();
    void UpdateText(const ScriptString& itemId);
    // The team of a code ("BRA" is 1); 0 for anything else.
    static int32_t TeamOfCode(const ScriptString& code);

    Ref<ScrollSelection> swipeSelection;
    Ref<OrvexEngine::GameObject> selectedObject;
    Ref<CCText> text;
    bool test = true;
};

class ButtonTeamSelectionPlay : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonTeamSelectionPlay)
public:
    void OnButtonUp() override;
    void OnButtonAwake() override { ButtonBase::OnButtonAwake(); }
    void OnButtonUpdate() override;
};
} // namespace Game
