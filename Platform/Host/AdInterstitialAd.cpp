#include "Platform/Host/AdInterstitialAd.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/LocalAdAnswers.h"

AdInterstitialAd::AdInterstitialAd() : m_Alive(std::make_shared<bool>(true))
{
    const LocalAdAnswers answers = GetLocalAdAnswers();
    std::shared_ptr<bool> alive = m_Alive;
    DispatchToMainQueue([this, alive, answers] {
        if (!*alive)
            return;
        m_Loaded = answers.interstitialLoads;
        if (m_Delegate == nullptr)
            return;
        if (answers.interstitialLoads)
            m_Delegate->InterstitialAdDidLoad(this);
        else
            m_Delegate->InterstitialAdDidFail(this, answers.interstitialError);
    });
}

AdInterstitialAd::~AdInterstitialAd()
{
    *m_Alive = false;
}

bool AdInterstitialAd::PresentFromViewController(const AdPresenter* presenter)
{
    if (!m_Loaded || presenter == nullptr || m_Presenter != nullptr)
        return false;
    if (m_Delegate != nullptr && !m_Delegate->InterstitialAdActionShouldBegin(this, false))
        return false;
    m_Presenter = presenter;
    if (m_Presenter->viewDidDisappear)
        m_Presenter->viewDidDisappear();
    return true;
}

void AdInterstitialAd::Close()
{
    if (m_Presenter == nullptr)
        return;
    const AdPresenter* presenter = m_Presenter;
    m_Presenter = nullptr;
    m_Loaded = false;
    if (presenter->viewWillAppear)
        presenter->viewWillAppear();
    // The delegate may release this ad here.
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdActionDidFinish(this);
}
