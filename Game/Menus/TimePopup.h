#pragma once
// The clock icon with the signed seconds a knocked-out opponent gave or took: it rises and
// fades where the opponent fell and destroys itself once fully transparent.
#include <cstdint>
#include "Game/Gameplay/GameplayNeighbours.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"

class CCText;

namespace OrvexEngine
{
class GameObject;
class SpriteRenderer;
}

namespace Game
{
class TimePopup : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TimePopup)
public:
    // IndexOutOfRangeException for a type outside the opponents' time bonus table.
    void SetTime(EnemyType type);
    void GetObjectsOnInstantiating();
    void Update();
    void ColorFadeOut();
    void MoveUp();

    Ref<OrvexEngine::GameObject> clockIcon;
    Ref<OrvexEngine::GameObject> timeText;
    Ref<OrvexEngine::SpriteRenderer> clockIconRenderer;
    Ref<CCText> timeCCText;
    OrvexEngine::Color clockIconColor;
    OrvexEngine::Color timeTextColor;
    OrvexEngine::Color timeTextOutlineColor;
    float alpha = 1.0f;
    // Opacity lost per second.
    float fadeSpeed = 0.5f;
    // Local units risen per second.
    float moveSpeed = 0.8f;
};

// The opponents' link to their popups.
OpponentHudLink& TimePopups();
} // namespace Game
