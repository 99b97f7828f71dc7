#pragma once
// The system's banner ad view: a view of ad type 0 (standard banner) or 1 (medium
// rectangle) that loads ads by itself and tells its delegate. On this host every load ends
// with the local answer (LocalAdAnswers.h), delivered from the main queue.
#include <memory>
#include <string>
#include "Platform/Host/HostView.h"

class AdBannerView;

class AdBannerViewDelegate
{
public:
    virtual ~AdBannerViewDelegate() = default;
    // Whether the ad's full-screen action may begin.
    virtual bool BannerViewActionShouldBegin(AdBannerView* banner, bool willLeaveApplication) = 0;
    virtual void BannerViewActionDidFinish(AdBannerView* banner) = 0;
    virtual void BannerViewDidLoadAd(AdBannerView* banner) = 0;
    virtual void BannerViewDidFailToReceiveAd(AdBannerView* banner, const std::string& localizedDescription) = 0;
};

class AdBannerView : public HostView
{
public:
    // Starts the first load.
    explicit AdBannerView(int adType);
    ~AdBannerView() override;

    int GetAdType() const { return m_AdType; }
    void SetDelegate(AdBannerViewDelegate* delegate) { m_Delegate = delegate; }
    AdBannerViewDelegate* GetDelegate() const { return m_Delegate; }
    void SetAutoresizingMask(unsigned mask) { m_AutoresizingMask = mask; }
    unsigned GetAutoresizingMask() const { return m_AutoresizingMask; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsHidden() const { return m_Hidden; }
    void SetCenter(float x, float y);
    float GetCenterX() const { return m_CenterX; }
    float GetCenterY() const { return m_CenterY; }

    // The banner's size for a parent of this size: a standard banner takes the width and is
    // 50 points high (66 from 768 points wide); a medium rectangle is 300 by 250.
    void SizeThatFits(float width, float height, float* fitWidth, float* fitHeight) const;

    // Loads again with the current local answer.
    void LoadAd();
    // The player touches the ad: its action begins when the delegate allows, and (unless it
    // leaves the application) finishes when the player closes it with FinishAction.
    bool TapAd(bool leavesApplication);
    void FinishAction();

private:
    int m_AdType;
    AdBannerViewDelegate* m_Delegate = nullptr;
    unsigned m_AutoresizingMask = 0;
    bool m_Hidden = false;
    bool m_ActionRunning = false;
    float m_CenterX = 0.0f;
    float m_CenterY = 0.0f;
    std::shared_ptr<bool> m_Alive;
};
