#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"

namespace
{
const int kInitFailureCode = 508;
} // namespace

RewardedVideoAgent& RewardedVideoAgent::SharedInstance()
{
    static RewardedVideoAgent agent;
    return agent;
}

void RewardedVideoAgent::InitRewardedVideo(const std::string& applicationKey, const std::string& userIdentifier)
{
    m_VideoInits.push_back(Init{applicationKey, userIdentifier});
}

void RewardedVideoAgent::InitOfferWall(const std::string& applicationKey, const std::string& userIdentifier)
{
    m_OfferWallInits.push_back(Init{applicationKey, userIdentifier});
    if (m_OfferWallDelegate == nullptr)
        return;
    if (m_OfferWallInitAnswer == InitAnswer::Success)
        m_OfferWallDelegate->OfferWallInitSuccess();
    else if (m_OfferWallInitAnswer == InitAnswer::Failure)
        m_OfferWallDelegate->OfferWallInitFailed(kInitFailureCode, "The offer wall could not be initialised");
}

void RewardedVideoAgent::Reset()
{
    *this = RewardedVideoAgent();
}
