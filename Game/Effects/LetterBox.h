#pragma once
// Two cinematic bars sliding in from the top and bottom edges to a ninth of the screen
// height in half a second of unscaled time (so also while the game is paused).
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Modules/GUITexture.h"

namespace OrvexEngine
{
class GUITexture;
}

namespace Game
{
class LetterBox : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LetterBox)
public:
    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    // The shipped bars live across scene loads: a new scene starts without them.
    void OnLevelWasLoaded(int32_t level);
    // Both ignored while the bars move.
    void MoveIn();
    void MoveOut();
    static Ref<LetterBox> get_Instance() { return Instance; }

    float startHeight = 0.0f;
    float targetHeight = 64.0f;
    float timer = 0.0f;
    bool moveIn = false;
    bool moving = false;
    static Ref<LetterBox> Instance;

private:
    void FindBars();
    void SetBarsActive(bool active);
    Ref<OrvexEngine::GUITexture> mBottom;
    Ref<OrvexEngine::GUITexture> mTop;
};
} // namespace Game
