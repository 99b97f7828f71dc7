#include "Services/Managed/Game/GameServiceNeighbours.h"

namespace Game
{
ServiceAudioLink* ServiceAudioLink::current = nullptr;
CoinShopSpinnerLink* CoinShopSpinnerLink::current = nullptr;
} // namespace Game
