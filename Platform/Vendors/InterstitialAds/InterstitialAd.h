#pragma once
// The mobile-ads network's interstitial as this host has it: a load reaches no network and
// waits until the test ends it, with a delivery or with the error the network's answers
// hold. Main thread only.
#include <memory>
#include <string>
#include <vector>

class InterstitialAd;

class InterstitialAdDelegate
{
public:
    virtual ~InterstitialAdDelegate() {}
    virtual void OnAdDelivered(InterstitialAd&) = 0;
    virtual void OnAdFailedToDeliver(InterstitialAd&, int errorCode, const std::string& description) = 0;
    virtual void OnAdWillPresent(InterstitialAd&) = 0;
    virtual void OnAdWillDismiss(InterstitialAd&) = 0;
    virtual void OnAdDidDismiss(InterstitialAd&) = 0;
    virtual void OnAdWillLeaveApplication(InterstitialAd&) = 0;
};

struct InterstitialAdRequest
{
    std::vector<std::string> testDevices;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd>
{
public:
    // The network's answer to each load until a test changes it.
    struct Answers
    {
        bool loads = true;
        int errorCode = 1;
        std::string errorDescription = "Request Error: No ad to show.";
    };
    static Answers& NetworkAnswers();

    static std::shared_ptr<InterstitialAd> Create(bool dfp);
    bool IsDfp() const { return m_Dfp; }
    void SetAdUnit(const std::string& identifier) { m_AdUnit = identifier; }
    const std::string& GetAdUnit() const { return m_AdUnit; }
    void SetDelegate(InterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    InterstitialAdDelegate* GetDelegate() const { return m_Delegate; }
    void LoadRequest(const InterstitialAdRequest& request);
    const InterstitialAdRequest* GetLoadedRequest() const { return m_Loaded ? &m_Request : nullptr; }
    bool IsReady() const { return m_Ready; }
    // Presents a ready ad (will-present); false, presenting nothing, otherwise.
    bool Present();

    // Test side: ends every waiting load of every live interstitial as the answers say;
    // answers how many ended.
    static int FinishPendingLoads();
    // Closes the presented ad (will-dismiss, did-dismiss); false when none is presented.
    static bool DismissPresented();
    static bool LeaveApplicationFromPresented();
    // Every interstitial made so far, oldest first.
    static std::vector<std::shared_ptr<InterstitialAd>> GetCreated();
    static void Reset();

private:
    explicit InterstitialAd(bool dfp)
        : m_Dfp(dfp)
    {
    }
    bool m_Dfp;
    std::string m_AdUnit;
    InterstitialAdDelegate* m_Delegate = nullptr;
    InterstitialAdRequest m_Request;
    bool m_Loaded = false;
    bool m_Pending = false;
    bool m_Ready = false;
    bool m_Presented = false;
};
