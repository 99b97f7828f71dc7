#pragma once
// The rewarded-video network's agent as this host has it, with its offer wall: nothing
// reaches a network; initialisations, availability, shows and credits are reported when a
// test says so, to the delegates the agent was given. Main thread only.
#include <map>
#include <string>
#include <vector>

class RewardedVideoDelegate
{
public:
    virtual ~RewardedVideoDelegate() {}
    virtual void RewardedVideoInitSuccess() = 0;
    virtual void RewardedVideoInitFailed(int errorCode, const std::string& message) = 0;
    virtual void RewardedVideoOpened() = 0;
    virtual void RewardedVideoClosed() = 0;
    virtual void RewardedVideoAvailabilityChanged(bool available) = 0;
    virtual void RewardedVideoStarted() = 0;
    virtual void RewardedVideoEnded() = 0;
    virtual void RewardedVideoRewarded(int amount) = 0;
    virtual void RewardedVideoFailed(int errorCode, const std::string& message) = 0;
};

class RewardedOfferWallDelegate
{
public:
    virtual ~RewardedOfferWallDelegate() {}
    virtual void OfferWallInitSuccess() = 0;
    virtual void OfferWallInitFailed(int errorCode, const std::string& message) = 0;
    virtual void OfferWallShown() = 0;
    virtual void OfferWallShowFailed(int errorCode, const std::string& message) = 0;
    // True when the receiver took the credits.
    virtual bool OfferWallCreditReceived(int credits, int totalCredits, bool totalCreditsFlag) = 0;
    virtual void OfferWallCreditFailed(int errorCode, const std::string& message) = 0;
    virtual void OfferWallClosed() = 0;
};

class RewardedVideoAgent
{
public:
    static RewardedVideoAgent& SharedInstance();

    // How the offer wall's initialisation answers by itself: not at all (a test reports it),
    // or at once with success or with failure, as the player's settings say.
    enum class InitAnswer
    {
        None,
        Success,
        Failure,
    };
    void SetOfferWallInitAnswer(InitAnswer answer) { m_OfferWallInitAnswer = answer; }
    InitAnswer GetOfferWallInitAnswer() const { return m_OfferWallInitAnswer; }

    void SetRewardedVideoDelegate(RewardedVideoDelegate* delegate) { m_VideoDelegate = delegate; }
    void InitRewardedVideo(const std::string& applicationKey, const std::string& userIdentifier);
    void ShowRewardedVideo() { ++m_VideoShows; }

    void SetUseClientSideCallbacks(bool use) { m_ClientSideCallbacks = use; }
    void SetOfferWallCustomParameters(const std::map<std::string, std::string>& parameters)
    {
        m_OfferWallParameters = parameters;
    }
    void SetOfferWallDelegate(RewardedOfferWallDelegate* delegate) { m_OfferWallDelegate = delegate; }
    void InitOfferWall(const std::string& applicationKey, const std::string& userIdentifier);
    void ShowOfferWall() { ++m_OfferWallShows; }
    void GetOfferWallCredits() { ++m_CreditRequests; }

    // Test side: what was asked.
    struct Init
    {
        std::string applicationKey;
        std::string userIdentifier;
    };
    const std::vector<Init>& GetVideoInits() const { return m_VideoInits; }
    const std::vector<Init>& GetOfferWallInits() const { return m_OfferWallInits; }
    int GetVideoShows() const { return m_VideoShows; }
    int GetOfferWallShows() const { return m_OfferWallShows; }
    int GetCreditRequests() const { return m_CreditRequests; }
    bool GetUseClientSideCallbacks() const { return m_ClientSideCallbacks; }
    const std::map<std::string, std::string>& GetOfferWallCustomParameters() const { return m_OfferWallParameters; }
    RewardedVideoDelegate* GetRewardedVideoDelegate() const { return m_VideoDelegate; }
    RewardedOfferWallDelegate* GetOfferWallDelegate() const { return m_OfferWallDelegate; }
    void Reset();

private:
    RewardedVideoDelegate* m_VideoDelegate = nullptr;
    RewardedOfferWallDelegate* m_OfferWallDelegate = nullptr;
    std::vector<Init> m_VideoInits;
    std::vector<Init> m_OfferWallInits;
    int m_VideoShows = 0;
    int m_OfferWallShows = 0;
    int m_CreditRequests = 0;
    bool m_ClientSideCallbacks = false;
    InitAnswer m_OfferWallInitAnswer = InitAnswer::None;
    std::map<std::string, std::string> m_OfferWallParameters;
};
