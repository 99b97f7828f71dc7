// Process entry of the shipped player: the shell's entry with the game's libraries.
#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/PlayerEntry.h"

int main(int argc, char** argv)
{
    return RunPlayer(argc, argv, &RegisterGameLibraries);
}
