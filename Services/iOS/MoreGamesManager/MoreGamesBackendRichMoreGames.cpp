#include "Services/iOS/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Platform/Host/HostView.h"
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/MoreGamesManager/MGViewController.h"
#include "Services/iOS/MoreGamesManager/MoreGamesFiles.h"
#include "Services/iOS/MoreGamesManager/MoreGamesManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesThread.h"

namespace
{
constexpr char kServerKey[] = "moregames.server";
constexpr char kAllowHttpKey[] = "moregames.allow.http";

std::shared_ptr<MGViewController>& PageOnScreen()
{
    static std::shared_ptr<MGViewController> page;
    return page;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

std::string MoreGamesBackendRichMoreGames::CheckedServer(const BackendData* data)
{
    std::string server = FrameworkWrapper::GetStringProperty(kServerKey, data).value_or(std::string());
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    const bool allowHttp = FrameworkWrapper::GetBooleanProperty(kAllowHttpKey, data, false);
    if (StartsWith(server, "https://") && server.size() > 8)
        return server;
    if (allowHttp && StartsWith(server, "http://") && server.size() > 7)
        return server;
    return std::string();
}

std::shared_ptr<NativeBackend> MoreGamesBackendRichMoreGames::Create(const std::string& moduleIdentifier,
                                                                     const BackendData* data)
{
    const std::string server = CheckedServer(data);
    if (server.empty())
        SystemLog("MoreGamesBackendRichMoreGames(%s): no more-games server (%s, https unless %s): the page is not "
                  "updated",
                  moduleIdentifier.c_str(), kServerKey, kAllowHttpKey);
    return std::make_shared<MoreGamesBackendRichMoreGames>(moduleIdentifier, server);
}

MoreGamesBackendRichMoreGames::MoreGamesBackendRichMoreGames(std::string moduleIdentifier, std::string server)
    : moduleIdentifier_(std::move(moduleIdentifier))
    , mServer(std::move(server))
{
}

void MoreGamesBackendRichMoreGames::Dispose()
{
    moduleIdentifier_.clear();
}

void MoreGamesBackendRichMoreGames::DisplayMoreGames()
{
    MoreGamesFiles::DropStalePageCopy();
    const MoreGamesThread thread(mServer);
    const bool canDownload = !mServer.empty();
    if (!MoreGamesFiles::HasContent())
    {
        if (canDownload)
            thread.Start();
        OnPlayButtonClicked(moduleIdentifier_);
        return;
    }
    if (PageOnScreen() != nullptr)
        return;
    std::shared_ptr<MGViewController> page = MGViewController::Create();
    page->SetCallbackIdentifier(moduleIdentifier_);
    if (!FrameworkWrapper::AddSubView(page->GetView()))
    {
        // Nowhere to show the page: the player could not leave it, so the game goes on.
        SystemLog("MoreGamesBackendRichMoreGames(%s): no view to show the page over", moduleIdentifier_.c_str());
        if (canDownload)
            thread.Start();
        OnPlayButtonClicked(moduleIdentifier_);
        return;
    }
    PageOnScreen() = page;
    if (canDownload)
        thread.Start();
}

void MoreGamesBackendRichMoreGames::OnPlayButtonClicked(const std::string& moduleIdentifier)
{
    FireOnPlayButtonClicked(moduleIdentifier);
    std::shared_ptr<MGViewController> page = std::move(PageOnScreen());
    PageOnScreen().reset();
    if (page != nullptr)
        page->GetView()->RemoveFromSuperview();
}

MGViewController* MoreGamesBackendRichMoreGames::GetPageControllerOnScreen()
{
    return PageOnScreen().get();
}

void MoreGamesBackendRichMoreGames::Reset()
{
    std::shared_ptr<MGViewController> page = std::move(PageOnScreen());
    PageOnScreen().reset();
    if (page != nullptr)
        page->GetView()->RemoveFromSuperview();
}
