#include "Game/Flow/LevelPlay/LevelPlayNeighbours.h"

namespace Game
{
LevelEvent InterstitialLink::OnInterstitialArrived;
LevelEvent InterstitialLink::OnInterstitialFailedToLoad;
LevelEvent InterstitialLink::OnInterstitialsOver;
InterstitialLink* InterstitialLink::current = nullptr;
} // namespace Game
