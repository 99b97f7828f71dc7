#pragma once
// What the rewards-server poller asks of the back ends that use it: the identifiers it
// sends, and, of the one that keeps the player's purse, to take the coins a check finds.
#include <cstdint>
#include <string>

class CurrencyUpdateListener
{
public:
    virtual ~CurrencyUpdateListener() {}
    virtual std::string GetUserIdentifier() = 0;
    virtual std::string GetApplicationName() = 0;
};

// Server coins are coins: they go to a purse, whichever kind of listener registered first.
class CurrencyPurseListener : public CurrencyUpdateListener
{
public:
    // Coins found by a check, with the stamp the server issued them under; the stamp is
    // claimed only once the purse confirms it (SupersonicManager::ConfirmCurrency).
    virtual void OnReceivedCurrency(int32_t coins, const std::string& issued) = 0;
};
