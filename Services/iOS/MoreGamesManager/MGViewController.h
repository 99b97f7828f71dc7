#pragma once
// The more-games page on screen: a web view with the page copy and a continue button, laid
// out from the screen and the button's image ("mgview"). Links in the page are not followed
// inside the view: an http or https link is resolved through its redirects and the address
// is handed to the system, a store link is handed over at once, any other is refused.
// Main thread only.
#include <memory>
#include <string>
#include "Platform/Host/HostWebView.h"
#include "Platform/Http/HttpConnectionDelegate.h"

class HttpConnection;

// The schemes a link of the page may open: http, https and the store's.
bool IsOpenableMoreGamesLink(const std::string& url);
// "file://" and the path, with the characters a URL path cannot hold escaped.
std::string MakeFileURL(const std::string& path);

class MGViewController : public HostWebViewDelegate,
                         public HttpConnectionDelegate,
                         public std::enable_shared_from_this<MGViewController>
{
public:
    // The controller with its three views, laid out and showing the page copy.
    static std::shared_ptr<MGViewController> Create();
    ~MGViewController() override;

    void ViewDidLoad();
    void GoHome();
    void SetCallbackIdentifier(const std::string& moduleIdentifier) { mModuleIdentifier = moduleIdentifier; }
    // The continue button's action.
    void ClickContinue();
    void OpenReferralURL(const std::string& url);

    bool WebViewShouldStartLoad(HostWebView* view, const std::string& url) override;
    void WebViewDidStartLoad(HostWebView*) override {}
    void WebViewDidFinishLoad(HostWebView* view) override;
    void WebViewDidFailLoad(HostWebView* view, const std::string& localizedDescription) override;

    void ConnectionWillRedirect(HttpConnection& connection, const HttpResponse& redirectResponse,
                                const std::string& newURL) override;
    void ConnectionDidFinishLoading(HttpConnection& connection) override;
    void ConnectionDidFail(HttpConnection& connection, const HttpError& error) override;

    const std::shared_ptr<HostView>& GetView() const { return mView; }
    const std::shared_ptr<HostWebView>& GetWebView() const { return mgWebView; }
    const std::shared_ptr<HostView>& GetContinueButton() const { return mgContinueButton; }
    // The image the button shows, "" when none could be read.
    const std::string& GetContinueImage() const { return mContinueImage; }
    bool IsActivityIndicatorAnimating() const { return mActivityAnimating; }
    const std::string& GetITunesURL() const { return iTunesURL; }
    void SetITunesURL(const std::string& url) { iTunesURL = url; }

private:
    MGViewController();
    // The continue button across its strip: its image scaled so that the image's side along
    // the strip fills along; a quarter of along without a readable image.
    float ButtonThickness(float along, bool landscape);
    void StopReferral();

    std::shared_ptr<HostView> mView;
    std::shared_ptr<HostWebView> mgWebView;
    std::shared_ptr<HostView> mgContinueButton;
    std::string mContinueImage;
    bool mActivityAnimating = false;
    std::string iTunesURL;
    bool homeRequestArmed = false;
    std::string mModuleIdentifier;
    std::shared_ptr<HttpConnection> mReferral;
};
