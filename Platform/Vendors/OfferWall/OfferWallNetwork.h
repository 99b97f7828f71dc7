#pragma once
// The offer-wall network's library as this host has it: a start hands out credentials, a
// currency server connector answers each coin-delta fetch at once with what a test queued
// (no coins when nothing is queued), and the offer wall stays open until a test closes it.
// Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <vector>

class OfferWallCurrencyDelegate
{
public:
    virtual ~OfferWallCurrencyDelegate() {}
    virtual void CurrencyConnectorDidReceiveDeltaOfCoins(double deltaOfCoins, const std::string& currencyId,
                                                         const std::string& currencyName,
                                                         const std::string& latestTransactionId) = 0;
    virtual void CurrencyConnectorRequestFailed(int errorType, const std::string& errorCode,
                                                const std::string& errorMessage) = 0;
};

class OfferWallViewDelegate
{
public:
    virtual ~OfferWallViewDelegate() {}
    virtual void OfferWallDidFinishWithStatus(int status) = 0;
};

class OfferWallCurrencyConnector
{
public:
    void SetDelegate(OfferWallCurrencyDelegate* delegate) { m_Delegate = delegate; }
    OfferWallCurrencyDelegate* GetDelegate() const { return m_Delegate; }
    void FetchDeltaOfCoins();

private:
    OfferWallCurrencyDelegate* m_Delegate = nullptr;
};

class OfferWallNetwork
{
public:
    static OfferWallNetwork& SharedInstance();

    // The credentials token of the start.
    std::string Start(const std::string& applicationIdentifier, const std::string& userIdentifier,
                      const std::string& securityToken);
    OfferWallCurrencyConnector& CurrencyConnectorForCredentials(const std::string& credentials);
    void SetCurrencyName(const std::string& name, const std::string& credentials);
    // Shows the wall; it stays open until CloseOfferWall.
    void ShowOfferWall(const std::string& credentials, OfferWallViewDelegate* delegate, bool finishOnRedirect);

    // Test side.
    struct Answer
    {
        bool fails = false;
        double delta = 0.0;
        std::string transaction = "T0";
        int errorType = 1;
        std::string errorCode = "ERROR";
        std::string errorMessage = "The server could not be reached";
    };
    void QueueAnswer(const Answer& answer) { m_Answers.push_back(answer); }
    struct StartCall
    {
        std::string applicationIdentifier;
        std::string userIdentifier;
        std::string securityToken;
    };
    const std::vector<StartCall>& GetStarts() const { return m_Starts; }
    int GetFetchCount() const { return m_Fetches; }
    int GetOfferWallShows() const { return m_Shows; }
    bool IsOfferWallOpen() const { return m_OpenWall != nullptr; }
    const std::string& GetCurrencyName() const { return m_CurrencyName; }
    bool CloseOfferWall(int status);
    void Reset();

private:
    friend class OfferWallCurrencyConnector;
    Answer NextAnswer();

    std::vector<StartCall> m_Starts;
    std::unique_ptr<OfferWallCurrencyConnector> m_Connector;
    std::deque<Answer> m_Answers;
    int m_Fetches = 0;
    int m_Shows = 0;
    std::string m_CurrencyName;
    OfferWallViewDelegate* m_OpenWall = nullptr;
};
