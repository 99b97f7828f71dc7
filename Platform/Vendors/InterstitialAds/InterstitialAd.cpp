#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"

namespace
{
std::vector<std::shared_ptr<InterstitialAd>>& Created()
{
    static std::vector<std::shared_ptr<InterstitialAd>> created;
    return created;
}
} // namespace

InterstitialAd::Answers& InterstitialAd::NetworkAnswers()
{
    static Answers answers;
    return answers;
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(bool dfp)
{
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(dfp));
    Created().push_back(ad);
    return ad;
}

void InterstitialAd::LoadRequest(const InterstitialAdRequest& request)
{
    m_Request = request;
    m_Loaded = true;
    m_Pending = true;
}

bool InterstitialAd::Present()
{
    if (!m_Ready || m_Presented)
        return false;
    m_Ready = false;
    m_Presented = true;
    if (m_Delegate != nullptr)
        m_Delegate->OnAdWillPresent(*this);
    return true;
}

int InterstitialAd::FinishPendingLoads()
{
    int ended = 0;
    // Copied: a delegate may make new interstitials while it hears the answer.
    const std::vector<std::shared_ptr<InterstitialAd>> ads = Created();
    for (const std::shared_ptr<InterstitialAd>& ad : ads)
    {
        if (!ad->m_Pending)
            continue;
        ad->m_Pending = false;
        ++ended;
        const Answers answers = NetworkAnswers();
        ad->m_Ready = answers.loads;
        if (ad->m_Delegate == nullptr)
            continue;
        if (answers.loads)
            ad->m_Delegate->OnAdDelivered(*ad);
        else
            ad->m_Delegate->OnAdFailedToDeliver(*ad, answers.errorCode, answers.errorDescription);
    }
    return ended;
}

bool InterstitialAd::DismissPresented()
{
    for (const std::shared_ptr<InterstitialAd>& ad : GetCreated())
        if (ad->m_Presented)
        {
            ad->m_Presented = false;
            if (ad->m_Delegate != nullptr)
            {
                ad->m_Delegate->OnAdWillDismiss(*ad);
                if (ad->m_Delegate != nullptr)
                    ad->m_Delegate->OnAdDidDismiss(*ad);
            }
            return true;
        }
    return false;
}

bool InterstitialAd::LeaveApplicationFromPresented()
{
    for (const std::shared_ptr<InterstitialAd>& ad : GetCreated())
        if (ad->m_Presented && ad->m_Delegate != nullptr)
        {
            ad->m_Delegate->OnAdWillLeaveApplication(*ad);
            return true;
        }
    return false;
}

std::vector<std::shared_ptr<InterstitialAd>> InterstitialAd::GetCreated()
{
    return Created();
}

void InterstitialAd::Reset()
{
    Created().clear();
    NetworkAnswers() = Answers();
}
