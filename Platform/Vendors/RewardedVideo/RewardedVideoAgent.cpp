#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"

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
}

void RewardedVideoAgent::Reset()
{
    *this = RewardedVideoAgent();
}
