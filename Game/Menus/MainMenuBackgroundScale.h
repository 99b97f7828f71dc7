#pragma once
// The main menu's background, stretched over the visible world area of the main camera:
// at start-up and on each screen-size change, or every frame when asked to.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class MainMenuBackgroundScale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MainMenuBackgroundScale)
public:
    void Start();
    void Update();
    void OnDestroy();
    void RescaleOnScreenSize();
    // The renderer covers `size` times the visible area on each axis; z scale 1.
    void ScaleToScreen();

    // Covered fraction of the screen (0 to 10), 1 = exactly the screen.
    float size = 1.0f;
    bool inUpdate = false;

private:
    bool m_ResizeSubscribed = false;
};
} // namespace Game
