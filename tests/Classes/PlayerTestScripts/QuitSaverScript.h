#pragma once
// A game script that saves on quit, as games keep their progress: its OnApplicationQuit
// stores how many frames it updated in the player preferences and writes them out; its
// Start logs what the last run stored.
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
// Start logs "QuitSaver: the last run saved <n> frames" or "QuitSaver: no save".
class QuitSaver final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(QuitSaver)
public:
    void Start();
    void Update();
    void OnApplicationQuit();

private:
    int32_t m_Frames = 0;
};
} // namespace Game

// The class name the builder's scripted objects use, and the preference it writes.
extern const char* const kQuitSaverScriptClass;
extern const char* const kQuitSaverPreference;
