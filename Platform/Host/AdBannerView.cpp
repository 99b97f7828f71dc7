#include "Platform/Host/AdBannerView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/LocalAdAnswers.h"

AdBannerView::AdBannerView(int adType) : HostView(0.0f, 0.0f), m_AdType(adType), m_Alive(std::make_shared<bool>(true))
{
    LoadAd();
}

AdBannerView::~AdBannerView()
{
    *m_Alive = false;
}

void AdBannerView::SetCenter(float x, float y)
{
    m_CenterX = x;
    m_CenterY = y;
}

void AdBannerView::SizeThatFits(float width, float, float* fitWidth, float* fitHeight) const
{
    if (m_AdType == 1)
    {
        *fitWidth = 300.0f;
        *fitHeight = 250.0f;
        return;
    }
    *fitWidth = width;
    *fitHeight = width >= 768.0f ? 66.0f : 50.0f;
}

void AdBannerView::LoadAd()
{
    const LocalAdAnswers answers = GetLocalAdAnswers();
    std::shared_ptr<bool> alive = m_Alive;
    DispatchToMainQueue([this, alive, answers] {
        if (!*alive || m_Delegate == nullptr)
            return;
        if (answers.bannerLoads)
            m_Delegate->BannerViewDidLoadAd(this);
        else
            m_Delegate->BannerViewDidFailToReceiveAd(this, answers.bannerError);
    });
}

bool AdBannerView::TapAd(bool leavesApplication)
{
    if (m_Delegate == nullptr || m_ActionRunning || !m_Delegate->BannerViewActionShouldBegin(this, leavesApplication))
        return false;
    m_ActionRunning = !leavesApplication;
    return true;
}

void AdBannerView::FinishAction()
{
    if (!m_ActionRunning)
        return;
    m_ActionRunning = false;
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewActionDidFinish(this);
}
