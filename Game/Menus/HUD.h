#pragma once
// The HUD's pause button glued to the HUD's position, the remaining-player markers, and the
// pause button itself.
#include <cstdint>
#include <vector>
#include "Game/Menus/ButtonBase.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class NormalCamera;

class HUD : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HUD)
public:
    void Update();
    // Destroys the marker at 2 - remainingPlayers; IndexOutOfRangeException outside 0 to 2.
    void moveHUDPlayers(int32_t remainingPlayers);
    static OrvexEngine::Vector3 ViewportToWorldPoint2D(OrvexEngine::Vector2 screenPosition);

    // World units from the HUD's position.
    float pauseButtonLeftOffset = 0.0f;
    Ref<OrvexEngine::Transform> pauseButton;
    std::vector<Ref<OrvexEngine::GameObject>> playerHead;
    int32_t playersLeft = 3;
};

class PauseMenu : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(PauseMenu)
public:
    void OnButtonStart() override;
    void OnButtonUp() override { PauseButton(); }
    // Pauses the running level; nothing while paused or with no time left.
    void PauseButton();

    Ref<NormalCamera> cameraScript;
};
} // namespace Game
