#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/Core/HttpGetSession.h"
#include "Services/iOS/RewardsServer/CurrencyUpdateListener.h"
#include "Services/iOS/RewardsServer/RewardsServerReply.h"

namespace
{
const double kRequestTimeout = 30.0;
// However the back-off stands, a failed or unreadable check is not repeated sooner.
const int32_t kRetryAfterFailure = 10;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

// Kept for the process: back ends held by the native managers' static tables leave its
// listener list in their destructors, after main returns.
SupersonicManager& SupersonicManager::sharedInstance()
{
    static SupersonicManager* manager = new SupersonicManager;
    return *manager;
}

void SupersonicManager::SetServer(const std::string& baseAddress, bool allowPlainHttp)
{
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (StartsWith(base, "https://") || (allowPlainHttp && StartsWith(base, "http://")))
        mServer = base;
    else
    {
        mServer.clear();
        SystemLog("SuperSonicManager: the rewards server address is not https (plain http is off): no checks");
    }
}

std::string SupersonicManager::EscapeQueryValue(const std::string& value)
{
    std::string escaped;
    for (unsigned char c : value)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            escaped += static_cast<char>(c);
        else
        {
            char hex[4];
            std::snprintf(hex, sizeof(hex), "%%%02X", c);
            escaped += hex;
        }
    }
    return escaped;
}

void SupersonicManager::registerCurrencyUpdateListener(CurrencyUpdateListener* listener)
{
    if (listener != nullptr)
        mCurrencyListeners.push_back(listener);
}

void SupersonicManager::unregisterCurrencyUpdateListener(CurrencyUpdateListener* listener)
{
    mCurrencyListeners.erase(std::remove(mCurrencyListeners.begin(), mCurrencyListeners.end(), listener),
                             mCurrencyListeners.end());
    if (mCurrencyListeners.empty())
    {
        discardCurrencyTimer();
        mCurrencyTimeout = 0;
    }
}

CurrencyPurseListener* SupersonicManager::PurseListener() const
{
    for (CurrencyUpdateListener* listener : mCurrencyListeners)
        if (auto* purse = dynamic_cast<CurrencyPurseListener*>(listener))
            return purse;
    return nullptr;
}

void SupersonicManager::requestCurrencyUpdate()
{
    discardCurrencyTimer();
    mCurrencyTimeout = 0;
    // One check at a time: two checks answered alike would hand the same coins twice.
    if (mCheckInFlight)
    {
        mRestartAfterCheck = true;
        return;
    }
    fetchCurrency();
}

void SupersonicManager::discardCurrencyTimer()
{
    if (mCurrencyTimer != 0)
        CancelHostTimer(mCurrencyTimer);
    mCurrencyTimer = 0;
}

void SupersonicManager::scheduleCurrencyUpdate(double seconds)
{
    discardCurrencyTimer();
    const uint64_t generation = mGeneration;
    mCurrencyTimer = ScheduleHostTimer(seconds, [this, generation] {
        if (generation != mGeneration)
            return;
        mCurrencyTimer = 0;
        fetchCurrency();
    });
}

void SupersonicManager::updateCurrencyTimer()
{
    switch (mCurrencyTimeout)
    {
    case 0:
        mCurrencyTimeout = 10;
        break;
    case 10:
        mCurrencyTimeout = 60;
        break;
    case 60:
        mCurrencyTimeout = 300;
        break;
    default:
        mCurrencyTimeout = 600;
        break;
    }
}

void SupersonicManager::ScheduleAfterFailure()
{
    scheduleCurrencyUpdate(std::max(mCurrencyTimeout, kRetryAfterFailure));
}

void SupersonicManager::fetchCurrency()
{
    if (mCheckInFlight)
        return;
    // The user identifier stays out of the log, and so do addresses that carry it.
    if (mEnableDebugLogs)
    {
        SystemLog("SuperSonicManager: fetchCurrency()");
        SystemLog("    Listener Count: %i", static_cast<int>(mCurrencyListeners.size()));
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    CurrencyPurseListener* listener = PurseListener();
    if (listener == nullptr || mServer.empty())
    {
        updateCurrencyTimer();
        scheduleCurrencyUpdate(mCurrencyTimeout);
        return;
    }
    const std::string url = mServer + "/check.php?user=" + EscapeQueryValue(listener->GetUserIdentifier()) +
                            "&app=" + EscapeQueryValue(listener->GetApplicationName());
    if (mEnableDebugLogs)
        SystemLog("    Fetch URL: %s/check.php", mServer.c_str());
    mCheckInFlight = true;
    mRestartAfterCheck = false;
    const uint64_t generation = mGeneration;
    StartUncachedHttpGet(url, kRequestTimeout, [this, generation](const HttpGetAnswer& answer) {
        // Handled on the main thread, where every other call of the poller runs.
        PostToHostMainQueue([this, generation, answer] { OnCheckAnswer(answer, generation); });
    });
}

void SupersonicManager::OnCheckAnswer(const HttpGetAnswer& answer, uint64_t generation)
{
    if (generation != mGeneration)
        return;
    mCheckInFlight = false;
    if (mRestartAfterCheck)
        mCurrencyTimeout = 0;
    mRestartAfterCheck = false;
    if (mEnableDebugLogs)
    {
        SystemLog("SuperSonicManager: sendAsynchronousRequest:completionHandler()");
        if (answer.status == 0)
            SystemLog("    Error: the rewards server could not be reached");
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (answer.status != 200 || answer.mimeType != "text/html")
    {
        ScheduleAfterFailure();
        return;
    }
    const std::optional<RewardsServerReply> reply =
        ParseRewardsServerReply(std::string(answer.body.begin(), answer.body.end()));
    if (!reply)
    {
        ScheduleAfterFailure();
        return;
    }
    // The user identifier names the player: it stays out of the log.
    if (mEnableDebugLogs)
    {
        SystemLog("    Timestamp: %s", reply->issued.c_str());
        SystemLog("    Coins: %lld", static_cast<long long>(reply->coins));
    }
    if (reply->coins > std::numeric_limits<int32_t>::max())
    {
        SystemLog("SuperSonicManager: refused a reward of %lld coins, beyond the 32-bit range",
                  static_cast<long long>(reply->coins));
        ScheduleAfterFailure();
        return;
    }
    if (reply->coins > 0)
    {
        if (reply->issued.empty())
        {
            SystemLog("SuperSonicManager: refused a reward without an issue stamp");
            ScheduleAfterFailure();
            return;
        }
        // Taken again now: the listener may have gone while the check was out.
        if (CurrencyPurseListener* listener = PurseListener())
            listener->OnReceivedCurrency(static_cast<int32_t>(reply->coins), reply->issued);
    }
    updateCurrencyTimer();
    scheduleCurrencyUpdate(mCurrencyTimeout);
}

void SupersonicManager::ConfirmCurrency(const std::string& issued)
{
    CurrencyPurseListener* listener = PurseListener();
    if (listener == nullptr || mServer.empty() || issued.empty())
        return;
    const std::string url = mServer + "/claim.php?user=" + EscapeQueryValue(listener->GetUserIdentifier()) +
                            "&app=" + EscapeQueryValue(listener->GetApplicationName()) +
                            "&issued=" + EscapeQueryValue(issued);
    if (mEnableDebugLogs)
        SystemLog("    ACK Url: %s/claim.php", mServer.c_str());
    // A lost claim is mended by the server: it repeats the stamp, which the purse knows.
    StartUncachedHttpGet(url, kRequestTimeout, [](const HttpGetAnswer&) {});
}

void SupersonicManager::Reset()
{
    discardCurrencyTimer();
    ++mGeneration;
    mEnableDebugLogs = false;
    mCurrencyTimeout = 0;
    mCurrencyListeners.clear();
    mServer.clear();
    mCheckInFlight = false;
    mRestartAfterCheck = false;
}
