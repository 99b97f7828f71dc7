#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"

void OfferWallCurrencyConnector::FetchDeltaOfCoins()
{
    const OfferWallNetwork::Answer answer = OfferWallNetwork::SharedInstance().NextAnswer();
    if (m_Delegate == nullptr)
        return;
    if (answer.fails)
        m_Delegate->CurrencyConnectorRequestFailed(answer.errorType, answer.errorCode, answer.errorMessage);
    else
        m_Delegate->CurrencyConnectorDidReceiveDeltaOfCoins(answer.delta, "coins", "Coins", answer.transaction);
}

OfferWallNetwork& OfferWallNetwork::SharedInstance()
{
    static OfferWallNetwork network;
    return network;
}

std::string OfferWallNetwork::Start(const std::string& applicationIdentifier, const std::string& userIdentifier,
                                    const std::string& securityToken)
{
    m_Starts.push_back(StartCall{applicationIdentifier, userIdentifier, securityToken});
    return "credentials-" + std::to_string(m_Starts.size());
}

OfferWallCurrencyConnector& OfferWallNetwork::CurrencyConnectorForCredentials(const std::string&)
{
    if (m_Connector == nullptr)
        m_Connector = std::make_unique<OfferWallCurrencyConnector>();
    return *m_Connector;
}

void OfferWallNetwork::SetCurrencyName(const std::string& name, const std::string&)
{
    m_CurrencyName = name;
}

void OfferWallNetwork::ShowOfferWall(const std::string&, OfferWallViewDelegate* delegate, bool)
{
    ++m_Shows;
    m_OpenWall = delegate;
}

OfferWallNetwork::Answer OfferWallNetwork::NextAnswer()
{
    ++m_Fetches;
    if (m_Answers.empty())
        return Answer();
    Answer answer = m_Answers.front();
    m_Answers.pop_front();
    return answer;
}

bool OfferWallNetwork::CloseOfferWall(int status)
{
    OfferWallViewDelegate* wall = m_OpenWall;
    if (wall == nullptr)
        return false;
    m_OpenWall = nullptr;
    wall->OfferWallDidFinishWithStatus(status);
    return true;
}

void OfferWallNetwork::Reset()
{
    m_Starts.clear();
    m_Connector.reset();
    m_Answers.clear();
    m_Fetches = 0;
    m_Shows = 0;
    m_CurrencyName.clear();
    m_OpenWall = nullptr;
}
