#pragma once
// What the game's service controllers ask of neighbours that other parts of the game build:
// the game's sound (muted while an ad or offer wall shows) and the coin shop's loading
// spinner. Each is reached through its current link; none set means it is not there.
namespace Game
{
class ServiceAudioLink
{
public:
    virtual ~ServiceAudioLink() = default;
    virtual void MuteAll(bool state) = 0;
    // Sound back as the player's settings have it.
    virtual void CheckAndUnmuteAudio() = 0;
    static ServiceAudioLink* current;
};

class CoinShopSpinnerLink
{
public:
    virtual ~CoinShopSpinnerLink() = default;
    virtual void SetSpinnerEnabled(bool enabled) = 0;
    static CoinShopSpinnerLink* current;
};
} // namespace Game
