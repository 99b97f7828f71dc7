#pragma once
// The rewards-server poller: asks the rewards server whether the player earned coins, hands
// them to the listener that keeps the purse, and claims them once that listener confirms
// they are saved. One check at a time; readable answers space the checks 10, 60, 300 and
// then 600 s apart, failed or unreadable ones at least 10 s. Main thread only: answers come
// back through the main queue, timers are the main queue's.
#include <cstdint>
#include <string>
#include <vector>

class CurrencyPurseListener;
class CurrencyUpdateListener;
struct HttpGetAnswer;

class SupersonicManager
{
public:
    static SupersonicManager& sharedInstance();

    // The server's base address (scheme, host, port). Plain http only when allowed; an
    // address of another scheme leaves the poller without a server.
    void SetServer(const std::string& baseAddress, bool allowPlainHttp);
    bool HasServer() const { return !mServer.empty(); }

    void enableDebugLogs() { mEnableDebugLogs = true; }
    void registerCurrencyUpdateListener(CurrencyUpdateListener* listener);
    void unregisterCurrencyUpdateListener(CurrencyUpdateListener* listener);
    void requestCurrencyUpdate();
    void fetchCurrency();
    void scheduleCurrencyUpdate(double seconds);
    void discardCurrencyTimer();
    void updateCurrencyTimer();

    // The purse holds the coins of that stamp: claims it at the server.
    void ConfirmCurrency(const std::string& issued);

    int32_t GetCurrencyTimeout() const { return mCurrencyTimeout; }
    bool IsCheckInFlight() const { return mCheckInFlight; }
    bool HasPendingTimer() const { return mCurrencyTimer != 0; }
    // Forgets everything (tests).
    void Reset();

    // "user", "app" and the rest as the query of a request: every value percent-escaped.
    static std::string EscapeQueryValue(const std::string& value);

private:
    // The first listener that keeps a purse: its identifiers are sent, it is credited.
    CurrencyPurseListener* PurseListener() const;
    void OnCheckAnswer(const HttpGetAnswer& answer, uint64_t generation);
    void ScheduleAfterFailure();

    bool mEnableDebugLogs = false;
    int32_t mCurrencyTimeout = 0;
    uint64_t mCurrencyTimer = 0;
    std::vector<CurrencyUpdateListener*> mCurrencyListeners;
    std::string mServer;
    bool mCheckInFlight = false;
    // A request came while a check was out: the back-off restarts after its answer.
    bool mRestartAfterCheck = false;
    // Bumped by Reset, so that answers of an earlier life are dropped.
    uint64_t mGeneration = 0;
};
