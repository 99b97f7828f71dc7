// Process entry of the test data builder: the shipped builder's entry, which also binds the
// test scenes' scripts the tests' sources name.
#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Tools/PlayerDataBuilder/DataBuilderEntry.h"
#include "tests/Classes/PlayerTestScripts/PlayerTestScripts.h"

int main(int argc, char** argv)
{
    return RunDataBuilder(argc, argv, [] {
        RegisterShellLibrary();
        RegisterGameLibraries();
        RegisterPlayerTestScripts();
    });
}
