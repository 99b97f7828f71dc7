#pragma once
// The first scene's one script: starts the service framework's plug-in registry and moves on
// to the scene with build index 1.
#include <string>
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class ExpansionLoader : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ExpansionLoader)
public:
    void Start();
    void LoadApk();
    // Scene 1 follows once the expansion-file manager reports a file available.
    void LoadExpansionFile();
    void OnExpansionFileAvailable(const std::string& moduleIdentifier);

    // Read by nothing on this platform; kept for the scene's data.
    bool useExpansionFile = false;
};
} // namespace Game
