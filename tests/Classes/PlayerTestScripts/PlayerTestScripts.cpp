#include "tests/Classes/PlayerTestScripts/PlayerTestScripts.h"
#include "tests/Classes/PlayerTestScripts/FieldReportScript.h"
#include "tests/Classes/PlayerTestScripts/FrameReportScript.h"
#include "tests/Classes/PlayerTestScripts/LevelReportScript.h"
#include "tests/Classes/PlayerTestScripts/MaterialColorScript.h"
#include "tests/Classes/PlayerTestScripts/PostRenderDrawingScripts.h"
#include "tests/Classes/PlayerTestScripts/PrefabSpawnerScript.h"
#include "tests/Classes/PlayerTestScripts/QuitSaverScript.h"
#include "tests/Classes/PlayerTestScripts/RadialBarFillScript.h"
#include "tests/Classes/PlayerTestScripts/TextBoxReportScript.h"
#include "tests/Classes/PlayerTestScripts/UpdateLoggerScripts.h"

void RegisterPlayerTestScripts()
{
    Game::FirstUpdateLogger::StaticClass();
    Game::SecondUpdateLogger::StaticClass();
    Game::MaterialColorScript::StaticClass();
    Game::PostRenderQuad::StaticClass();
    Game::PostRenderBlit::StaticClass();
    Game::FieldReport::StaticClass();
    Game::FrameReport::StaticClass();
    Game::LevelReport::StaticClass();
    Game::PrefabSpawner::StaticClass();
    Game::QuitSaver::StaticClass();
    Game::RadialBarFill::StaticClass();
    Game::TextBoxReport::StaticClass();
}
