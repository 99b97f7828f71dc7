#include "Game/Flow/Utilities/PersistentData.h"

namespace Game
{
bool PersistentData::soundAllowed = true;
bool PersistentData::vibrationEnabled = true;
int32_t PersistentData::lastLoadedLevel = 0;
int32_t PersistentData::loadLevelAfterSlotMachine = 0;
float PersistentData::levelTransitionBackgroundAlpha = -1.0f;
bool PersistentData::useSerializedLevels = true;
int32_t PersistentData::loadedLevel = 0;

void PersistentData::Reset()
{
    soundAllowed = true;
    vibrationEnabled = true;
    lastLoadedLevel = 0;
    loadLevelAfterSlotMachine = 0;
    levelTransitionBackgroundAlpha = -1.0f;
    useSerializedLevels = true;
    loadedLevel = 0;
}
} // namespace Game
