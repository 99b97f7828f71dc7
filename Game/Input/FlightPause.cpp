#include "Game/Input/FlightPause.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Input/InputNeighbours.h"

namespace Game
{
void PausePlayForFlight(bool paused)
{
    if (LevelCameraTargetsLink::current != nullptr)
        LevelCameraTargetsLink::current->SetShootAllowed(!paused);
    if (LevelInformation::instance)
        LevelInformation::instance->stopedGameTime = paused;
}
} // namespace Game
