#include "Classes/UI/SplashScreen.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include "Classes/ShellState.h"
#include "Classes/UI/ApplicationPackage.h"
#include "Classes/UI/MainScreen.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/ShellWindow.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/HostDevice.h"
#include "Platform/Host/HostTransitionCoordinator.h"
#include "Platform/Host/InfoDictionary.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Image/PngDecoder.h"
#include "Runtime/iOS/PlatformServices.h"

namespace
{
struct SplashDecisions
{
    bool portrait = false;
    bool upsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool rotatingSplash = false;
    bool launchInterfacePhone = false;
    bool landscapeOnlyLaunchInterfacePhone = false;
};

SplashDecisions gDecisions;
std::shared_ptr<SplashScreen> gSplash;
std::unique_ptr<SplashScreenController> gController;

enum
{
    kResizeWithParent = 18,
};

bool IsTablet()
{
    const HostDevice& device = GetHostDevice();
    return device.answersIdiom && device.idiom != kHostIdiomPhone;
}

void ReadDecisions()
{
    gDecisions = SplashDecisions();
    std::vector<std::string> orientations;
    GetMainBundleInfo().GetStringList("UISupportedInterfaceOrientations", orientations);
    const auto listed = [&orientations](const char* name) {
        return std::find(orientations.begin(), orientations.end(), name) != orientations.end();
    };
    gDecisions.portrait = listed("UIInterfaceOrientationPortrait");
    gDecisions.upsideDown = listed("UIInterfaceOrientationPortraitUpsideDown");
    gDecisions.landscapeRight = listed("UIInterfaceOrientationLandscapeRight");
    gDecisions.landscapeLeft = listed("UIInterfaceOrientationLandscapeLeft");

    const HostRect screen = GetMainScreenBounds();
    gDecisions.rotatingSplash = IsTablet() || screen.height == 736.0f || screen.width == 736.0f;
    const char* storyboard = GetLaunchStoryboardName();
    gDecisions.launchInterfacePhone = GetShellState().osAtLeast80 && storyboard != nullptr &&
                                      std::string(storyboard) == "LaunchScreen" && !IsTablet();
    gDecisions.landscapeOnlyLaunchInterfacePhone =
        gDecisions.launchInterfacePhone && !gDecisions.portrait && !gDecisions.upsideDown;
}

// The top-level views of the package's launch interface file; none when it is missing or
// unreadable (the reason logged).
void ReadLaunchInterfaceFile(std::vector<LaunchInterfaceTopLevelView>& views)
{
    const std::string path = PathForPackageResource("LaunchScreen", "interface");
    if (path.empty())
        return;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ReadLaunchInterface(text.str(), views, error))
        ErrorString((path + ": " + error).c_str());
}

int StaticSplashOrientation()
{
    return gDecisions.landscapeOnlyLaunchInterfacePhone ? 3 : 1;
}
} // namespace

void HostImageView::SetImagePath(const std::string& path)
{
    m_ImagePath = path;
    m_ImagePixels.clear();
    m_ImageWidth = m_ImageHeight = 0;
    if (path.empty())
        return;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return;
    PngDecoder decoder;
    // Reads the header too.
    decoder.SetSourceMemory(bytes.data(), bytes.size());
    const int width = decoder.GetWidth();
    const int height = decoder.GetHeight();
    // A launch picture is at most a screen's size; anything larger is not one.
    if (decoder.HasError() || width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return;
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    // Flipped: the file's top row last, as GL textures keep them.
    decoder.Decode(pixels.data(), width * 4, true, kTexFormatRGBA32);
    if (decoder.HasError())
        return;
    m_ImagePixels.swap(pixels);
    m_ImageWidth = width;
    m_ImageHeight = height;
}

LaunchInterfaceView::LaunchInterfaceView(const HostRect& frame, const LaunchInterfaceTopLevelView& description)
    : HostView(frame), m_Description(description)
{
    if (description.image.empty())
        return;
    // A missing image leaves the colour alone.
    m_ImageView = std::make_shared<HostImageView>(PathForPackageResource(description.image, "png"));
    AddSubview(m_ImageView);
    LayoutSubviews();
}

void LaunchInterfaceView::LayoutSubviews()
{
    if (m_ImageView)
        m_ImageView->SetFrame(GetBounds());
}

std::string LaunchImageName(const LaunchImageQuery& query)
{
    std::string orientation;
    if (query.rotatingSplash)
    {
        if ((query.orientation == 1 || query.orientation == 2) && query.portraitAllowed)
            orientation = "-Portrait";
        else if ((query.orientation == 3 || query.orientation == 4) && query.landscapeAllowed)
            orientation = "-Landscape";
        else
            orientation = query.portraitAllowed ? "-Portrait" : "-Landscape";
    }
    std::string system = query.system7OrLater ? "-700" : "";

    char name[128];
    if (query.tablet)
    {
        const float s = std::min(2.0f, query.screenScale);
        const char* scale = s <= 1.0f ? "" : "@2x";
        std::snprintf(name, sizeof(name), "LaunchImage%s%s%s~ipad", system.c_str(), orientation.c_str(), scale);
        return name;
    }
    const float s = std::min(3.0f, query.screenScale);
    std::string scale = s <= 1.0f ? "" : s > 2.0f ? "@3x" : "@2x";
    std::string size;
    const float w = query.screenWidth;
    const float h = query.screenHeight;
    if (h == 568.0f || w == 568.0f)
        size = "-568h";
    else if (h == 667.0f || w == 667.0f)
    {
        size = "-667h";
        system = "-800";
        if (query.screenScale > 2.0f)
            scale = "@2x";
    }
    else if (h == 736.0f || w == 736.0f)
    {
        size = "-736h";
        system = "-800";
    }
    std::snprintf(name, sizeof(name), "LaunchImage%s%s%s%s", system.c_str(), orientation.c_str(), size.c_str(),
                  scale.c_str());
    return name;
}

void SplashScreen::UpdateOrientation(int orientation)
{
    if (gDecisions.launchInterfacePhone)
    {
        if (m_XibView)
            return;
        std::vector<LaunchInterfaceTopLevelView> views;
        ReadLaunchInterfaceFile(views);
        if (views.empty())
        {
            HostAssertionFailure("the launch interface \"LaunchScreen\" has no top-level view");
            return;
        }
        m_XibView = std::make_shared<LaunchInterfaceView>(GetBounds(), views[0]);
        AddSubview(m_XibView);
        LayoutSubviews();
        return;
    }
    const HostRect screen = GetMainScreenBounds();
    LaunchImageQuery query;
    query.tablet = IsTablet();
    query.screenWidth = screen.width;
    query.screenHeight = screen.height;
    query.screenScale = GetMainScreenScale();
    query.system7OrLater = GetShellState().osAtLeast70;
    query.rotatingSplash = gDecisions.rotatingSplash;
    query.orientation = orientation;
    query.portraitAllowed = gDecisions.portrait || gDecisions.upsideDown;
    query.landscapeAllowed = gDecisions.landscapeRight || gDecisions.landscapeLeft;
    // A missing image leaves the view empty.
    const std::string path = PathForPackageResource(LaunchImageName(query), "png");
    if (m_ImageView)
        m_ImageView->SetImagePath(path);
    else
    {
        m_ImageView = std::make_shared<HostImageView>(path);
        AddSubview(m_ImageView);
    }
    LayoutSubviews();
}

void SplashScreen::LayoutSubviews()
{
    if (m_XibView)
    {
        m_XibView->SetFrame(GetBounds());
        m_XibView->LayoutSubviews();
    }
    else if (m_ImageView)
        m_ImageView->SetFrame(GetBounds());
}

void SplashScreen::FreeSubviews()
{
    if (m_ImageView)
        m_ImageView->RemoveFromSuperview();
    if (m_XibView)
        m_XibView->RemoveFromSuperview();
    m_ImageView.reset();
    m_XibView.reset();
}

void SplashScreenController::Create(const std::shared_ptr<ShellWindow>& window)
{
    ReadDecisions();
    gSplash = std::make_shared<SplashScreen>(GetMainScreenBounds());
    gSplash->SetContentScaleFactor(GetMainScreenScale());
    if (gDecisions.rotatingSplash)
        gSplash->autoresizingMask = kResizeWithParent;
    else if (gDecisions.portrait || gDecisions.upsideDown)
        gDecisions.landscapeRight = gDecisions.landscapeLeft = false;
    if (gDecisions.launchInterfacePhone && gDecisions.landscapeRight)
        gDecisions.landscapeLeft = false;

    SetView(gSplash);
    SetWantsFullScreenLayout(true);
    if (window)
    {
        window->AddSubview(gSplash);
        window->SetRootViewController(this);
        window->BringSubviewToFront(gSplash);
    }
    int orientation = InterfaceOrientationToScreenOrientation(GetInterfaceOrientation());
    gSplash->UpdateOrientation(orientation);
    if (!gDecisions.rotatingSplash)
        orientation = StaticSplashOrientation();
    OrientViewForOrientation(*this, *gSplash, orientation);
}

int SplashScreenController::SupportedInterfaceOrientations() const
{
    int mask = 0;
    if (gDecisions.portrait)
        mask |= 2;
    if (gDecisions.upsideDown)
        mask |= 4;
    if (gDecisions.landscapeRight)
        mask |= 8;
    if (gDecisions.landscapeLeft)
        mask |= 16;
    return mask;
}

void SplashScreenController::WillRotateToInterfaceOrientation(int orientation, double)
{
    if (GetShellState().osAtLeast80)
        return;
    if (gDecisions.rotatingSplash && gSplash)
        gSplash->UpdateOrientation(InterfaceOrientationToScreenOrientation(orientation));
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int)
{
    if (GetShellState().osAtLeast80)
        return;
    if (!gDecisions.rotatingSplash && gSplash)
        OrientViewForOrientation(*this, *gSplash, StaticSplashOrientation());
}

void SplashScreenController::ViewWillTransitionToSize(float, float, HostTransitionCoordinator* coordinator)
{
    if (!GetShellState().osAtLeast80)
        return;
    AffineTransform transform;
    transform.a = transform.b = transform.c = transform.d = 0.0f;
    if (coordinator != nullptr)
        coordinator->GetTargetTransform(transform.a, transform.b, transform.c, transform.d);
    const int target =
        OrientationAfterTransform(InterfaceOrientationToScreenOrientation(GetInterfaceOrientation()), transform);
    if (gDecisions.rotatingSplash && gSplash)
        gSplash->UpdateOrientation(target);
    if (coordinator == nullptr)
        return;
    coordinator->AnimateAlongside(std::function<void()>(), [this]() {
        if (!gDecisions.rotatingSplash && gSplash)
            OrientViewForOrientation(*this, *gSplash, 1);
    });
}

void ShowSplashScreen(const std::shared_ptr<ShellWindow>& window)
{
    if (gController && window && window->GetRootViewController() == gController.get())
        window->SetRootViewController(nullptr);
    gController.reset(new SplashScreenController());
    gController->Create(window);
}

void HideSplashScreen()
{
    if (gSplash)
    {
        gSplash->RemoveFromSuperview();
        gSplash->FreeSubviews();
        gSplash.reset();
    }
    gController.reset();
}

HostViewRef GetSplashScreenView()
{
    return gSplash;
}

SplashScreen* GetSplashScreen()
{
    return gSplash.get();
}

SplashScreenController* GetSplashScreenController()
{
    return gController.get();
}

void OrientViewForOrientation(const OrvexViewControllerBase& controller, HostView& view, int orientation)
{
    const int current = InterfaceOrientationToScreenOrientation(controller.GetInterfaceOrientation());
    const AffineTransform t = GetShellState().osAtLeast80 ? TransformBetweenOrientations(current, orientation)
                                                                 : TransformForOrientation(orientation);
    const AffineTransform m = AffineTransformConcat(AffineTransformInvert(view.transform), t);
    const HostRect bounds = view.GetBounds();
    const float w = bounds.width;
    const float h = bounds.height;
    view.transform = t;
    view.SetBoundsSize(std::fabs(w * m.a + h * m.c), std::fabs(w * m.b + h * m.d));
}
