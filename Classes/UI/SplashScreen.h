#pragma once
// The launch picture shown from the moment the window appears until the first scene is
// loaded: a view that picks the launch image by device family, screen size, scale, system
// generation and (where the splash turns with the interface) orientation, or shows the
// launch interface "LaunchScreen" on phones that declare it; and the controller that is
// the window's root meanwhile, limited to the orientations the application declares.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>
#include "Classes/UI/LaunchInterfaceFile.h"
#include "Classes/UI/OrvexViewController.h"

class ShellWindow;

// What the launch image's name depends on.
struct LaunchImageQuery
{
    bool tablet = false;
    // Main screen, in points.
    float screenWidth = 320.0f;
    float screenHeight = 480.0f;
    float screenScale = 1.0f;
    bool system7OrLater = true;
    // The splash turns with the interface (tablets, the largest phones).
    bool rotatingSplash = false;
    // Engine orientation 1 to 4.
    int orientation = 1;
    // Portrait or upside down allowed; a landscape orientation allowed.
    bool portraitAllowed = true;
    bool landscapeAllowed = false;
};

// "LaunchImage%s%s%s%s" (phones) or "LaunchImage%s%s%s~ipad" (tablets), without extension.
std::string LaunchImageName(const LaunchImageQuery& query);

// A view showing one image file: its path ("" shows nothing) and the picture read from it,
// RGBA32 with rows from the bottom; a file that does not decode leaves it without a picture.
class HostImageView : public HostView
{
public:
    explicit HostImageView(const std::string& imagePath) { SetImagePath(imagePath); }
    const std::string& GetImagePath() const { return m_ImagePath; }
    void SetImagePath(const std::string& path);

    bool HasImage() const { return m_ImageWidth > 0 && m_ImageHeight > 0; }
    int GetImageWidth() const { return m_ImageWidth; }
    int GetImageHeight() const { return m_ImageHeight; }
    const std::vector<uint8_t>& GetImagePixels() const { return m_ImagePixels; }

private:
    std::string m_ImagePath;
    std::vector<uint8_t> m_ImagePixels;
    int m_ImageWidth = 0;
    int m_ImageHeight = 0;
};

// The launch interface's first top-level view: filled with its colour, its image (when it
// names one) over the whole of it.
class LaunchInterfaceView : public HostView
{
public:
    LaunchInterfaceView(const HostRect& frame, const LaunchInterfaceTopLevelView& description);
    const LaunchInterfaceTopLevelView& GetDescription() const { return m_Description; }
    // Null when the view names no image.
    const std::shared_ptr<HostImageView>& GetImageView() const { return m_ImageView; }
    void LayoutSubviews() override;

private:
    LaunchInterfaceTopLevelView m_Description;
    std::shared_ptr<HostImageView> m_ImageView;
};

class SplashScreen : public HostView
{
public:
    explicit SplashScreen(const HostRect& frame) : HostView(frame) {}

    // Chooses the picture for the engine orientation.
    void UpdateOrientation(int orientation);
    void LayoutSubviews() override;
    void FreeSubviews();

    const std::shared_ptr<HostImageView>& GetImageView() const { return m_ImageView; }
    const std::shared_ptr<LaunchInterfaceView>& GetLaunchInterfaceView() const { return m_XibView; }

private:
    std::shared_ptr<HostImageView> m_ImageView;
    std::shared_ptr<LaunchInterfaceView> m_XibView;
};

class SplashScreenController : public OrvexViewControllerBase
{
public:
    void Create(const std::shared_ptr<ShellWindow>& window);
    int SupportedInterfaceOrientations() const override;

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    void ViewWillTransitionToSize(float width, float height, HostTransitionCoordinator* coordinator) override;
};

// Puts a new splash controller up over the window (releasing an earlier one).
void ShowSplashScreen(const std::shared_ptr<ShellWindow>& window);
void HideSplashScreen();
// The shared splash view and controller, or null.
HostViewRef GetSplashScreenView();
SplashScreen* GetSplashScreen();
SplashScreenController* GetSplashScreenController();

// Turns the view so that it is seen upright in the engine orientation, whatever the
// controller's interface orientation is.
void OrientViewForOrientation(const OrvexViewControllerBase& controller, HostView& view, int orientation);
