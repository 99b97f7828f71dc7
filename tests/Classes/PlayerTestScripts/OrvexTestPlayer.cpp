// Process entry of the test player: the shipped player's entry with the test scenes' scripts
// besides the game's libraries.
#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/PlayerEntry.h"
#include "tests/Classes/PlayerTestScripts/PlayerTestScripts.h"

int main(int argc, char** argv)
{
    return RunPlayer(argc, argv, [] {
        RegisterPlayerTestScripts();
        RegisterGameLibraries();
    });
}
