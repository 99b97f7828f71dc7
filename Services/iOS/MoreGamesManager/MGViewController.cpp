#include "Services/iOS/MoreGamesManager/MGViewController.h"
#include <algorithm>
#include <cctype>
#include "Classes/UI/OrientationSupport.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/MainBundle.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Posix/WholeFile.h"
#include "Runtime/Graphics/Image/PngDecoder.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Services/iOS/MoreGamesManager/MoreGamesFiles.h"

namespace
{
constexpr char kStoreScheme[] = "itms-apps";

std::string LowerScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return std::string();
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::string();
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool IsResolvable(const std::string& url)
{
    const std::string scheme = LowerScheme(url);
    return scheme == "http" || scheme == "https";
}

struct ImageSize
{
    float width = 0.0f;
    float height = 0.0f;
};

// The size of the bundle's PNG of that name; zero when it is missing or unreadable.
ImageSize ReadImageSize(const std::string& fileName)
{
    const std::string path = PathForResource(fileName.substr(0, fileName.size() - 4), "png");
    std::string content;
    int error = 0;
    if (path.empty() || !ReadWholeFile(path, &content, &error))
        return ImageSize();
    PngDecoder decoder;
    decoder.SetSourceMemory(content.data(), content.size());
    if (decoder.HasError() || decoder.GetWidth() <= 0 || decoder.GetHeight() <= 0)
        return ImageSize();
    return ImageSize{static_cast<float>(decoder.GetWidth()), static_cast<float>(decoder.GetHeight())};
}

// A button without its image still has to be there to be pressed: a strip of a quarter of
// the side it runs along.
constexpr float kStripWithoutImage = 0.25f;
} // namespace

bool IsOpenableMoreGamesLink(const std::string& url)
{
    return IsResolvable(url) || LowerScheme(url) == kStoreScheme;
}

std::string MakeFileURL(const std::string& path)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path)
    {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == '=' || c == '&' ||
            c == '+' || c == ',' || c == '@' || c == ':')
            url += static_cast<char>(c);
        else
        {
            url += '%';
            url += kDigits[c >> 4];
            url += kDigits[c & 15];
        }
    }
    return url;
}

MGViewController::MGViewController()
    : mView(std::make_shared<HostView>())
    , mgWebView(std::make_shared<HostWebView>(0.0f, 0.0f, 0.0f, 0.0f))
    , mgContinueButton(std::make_shared<HostView>())
{
}

MGViewController::~MGViewController()
{
    mgWebView->SetDelegate(nullptr);
    StopReferral();
}

std::shared_ptr<MGViewController> MGViewController::Create()
{
    std::shared_ptr<MGViewController> controller(new MGViewController());
    controller->mView->AddSubview(controller->mgWebView);
    controller->mView->AddSubview(controller->mgContinueButton);
    controller->mgWebView->SetDelegate(controller.get());
    controller->ViewDidLoad();
    return controller;
}

void MGViewController::ViewDidLoad()
{
    const int orientation = GetHostStatusBar().orientation;
    const FrameworkWrapper::ScreenSize screen = FrameworkWrapper::GetScreenSize();
    const float w = screen.width;
    const float h = screen.height;
    if (orientation == kInterfaceOrientationLandscapeLeft || orientation == kInterfaceOrientationLandscapeRight)
    {
        const float longer = std::max(w, h);
        const float shorter = std::min(w, h);
        mView->SetFrame(HostRect{0.0f, 0.0f, longer, shorter});
        mContinueImage = shorter > 320.0f ? "mg_continue@2x.png" : "mg_continue.png";
        const float width = ButtonThickness(shorter, true);
        mgContinueButton->SetFrame(HostRect{longer - width, 0.0f, width, shorter});
        mgWebView->SetFrame(HostRect{0.0f, 0.0f, longer - width, shorter});
    }
    else
    {
        mView->SetFrame(HostRect{0.0f, 0.0f, w, h});
        mContinueImage = h > 320.0f ? "mg_continue-portrait@2x.png" : "mg_continue-portrait.png";
        const float height = ButtonThickness(w, false);
        mgContinueButton->SetFrame(HostRect{0.0f, 0.0f, w, height});
        mgWebView->SetFrame(HostRect{0.0f, height, w, h - height});
    }
    GoHome();
}

float MGViewController::ButtonThickness(float along, bool landscape)
{
    const ImageSize image = ReadImageSize(mContinueImage);
    const float length = landscape ? image.height : image.width;
    if (length > 0.0f)
        return (landscape ? image.width : image.height) * (along / length);
    SystemLog("MGViewController: the continue image %s is missing", mContinueImage.c_str());
    mContinueImage.clear();
    return along * kStripWithoutImage;
}

void MGViewController::GoHome()
{
    homeRequestArmed = true;
    mgWebView->SetScalesPageToFit(false);
    mgWebView->LoadRequest(MakeFileURL(MoreGamesFiles::LocalRenamedPath()));
}

void MGViewController::ClickContinue()
{
    // The page may go away with the answer: the controller stays alive to the end of the call.
    std::shared_ptr<MGViewController> self = shared_from_this();
    mgWebView->SetDelegate(nullptr);
    StopReferral();
    MoreGamesBackendRichMoreGames::OnPlayButtonClicked(mModuleIdentifier);
}

bool MGViewController::WebViewShouldStartLoad(HostWebView*, const std::string& url)
{
    mActivityAnimating = true;
    if (homeRequestArmed)
    {
        homeRequestArmed = false;
        return true;
    }
    if (!IsOpenableMoreGamesLink(url))
    {
        // A page's link must not reach local files or other applications' schemes.
        SystemLog("MGViewController: refused to open a link that is not http, https or the store's");
        mActivityAnimating = false;
        return false;
    }
    iTunesURL = url;
    OpenReferralURL(url);
    return false;
}

void MGViewController::WebViewDidFinishLoad(HostWebView*)
{
    mActivityAnimating = false;
}

void MGViewController::WebViewDidFailLoad(HostWebView*, const std::string&)
{
    mActivityAnimating = false;
}

void MGViewController::OpenReferralURL(const std::string& url)
{
    StopReferral();
    if (!IsResolvable(url))
    {
        // A store link needs no resolving.
        mActivityAnimating = false;
        FrameworkWrapper::OpenURL(url);
        return;
    }
    HttpRequest request;
    request.url = url;
    mReferral = HttpConnection::Start(request, this);
}

void MGViewController::ConnectionWillRedirect(HttpConnection&, const HttpResponse& redirectResponse,
                                              const std::string&)
{
    iTunesURL = redirectResponse.url;
}

void MGViewController::ConnectionDidFinishLoading(HttpConnection&)
{
    mReferral.reset();
    mActivityAnimating = false;
    if (IsOpenableMoreGamesLink(iTunesURL))
        FrameworkWrapper::OpenURL(iTunesURL);
}

void MGViewController::ConnectionDidFail(HttpConnection&, const HttpError&)
{
    mReferral.reset();
    mActivityAnimating = false;
}

void MGViewController::StopReferral()
{
    if (mReferral != nullptr)
        mReferral->Cancel();
    mReferral.reset();
}
