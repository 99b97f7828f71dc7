#include "Game/Input/InputNeighbours.h"

namespace Game
{
LevelAimLink* LevelAimLink::current = nullptr;
MenuControlsLink* MenuControlsLink::current = nullptr;
LevelCameraTargetsLink* LevelCameraTargetsLink::current = nullptr;
EnemyOutIndicatorLink* EnemyOutIndicatorLink::current = nullptr;
HudPanelLink* HudPanelLink::current = nullptr;
} // namespace Game
