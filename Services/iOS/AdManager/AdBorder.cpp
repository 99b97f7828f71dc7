#include "Services/iOS/AdManager/AdBorder.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include "Services/iOS/Core/FrameworkWrapper.h"

const char* const KVOfflineBanner::kDefaultLink = "https://pitchvane.invalid/";

namespace
{
const AdBannerSize kStandardSizes[] = {{320, 50}, {468, 60}, {728, 90}};

std::string Lower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
} // namespace

std::shared_ptr<KVOfflineBanner> KVOfflineBanner::createWithImage(const std::string& imageName, const std::string& uri)
{
    auto banner = std::make_shared<KVOfflineBanner>();
    banner->m_ImageName = imageName;
    banner->mOfflineBannerUrl = uri.empty() ? std::string(kDefaultLink) : uri;
    return banner;
}

void KVOfflineBanner::TouchBegan()
{
    if (takesTouches && !IsHidden())
        FrameworkWrapper::OpenURL(mOfflineBannerUrl);
}

AdBorderColor AdBorder::ParseColor(const std::string& text)
{
    size_t i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        i = 2;
    uint64_t value = 0;
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i)
    {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        value = ((value << 4) | static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10)) & 0xffffffffffffull;
    }
    const uint32_t low = static_cast<uint32_t>(value);
    AdBorderColor color;
    color.alpha = static_cast<float>((low >> 24) & 0xff) / 255.0f;
    color.red = static_cast<float>((low >> 16) & 0xff) / 255.0f;
    color.green = static_cast<float>((low >> 8) & 0xff) / 255.0f;
    color.blue = static_cast<float>(low & 0xff) / 255.0f;
    return color;
}

std::shared_ptr<AdBorder> AdBorder::createWithSize(AdBannerSize size, const std::string& anchor,
                                                   const std::string& color, int32_t borderHeight,
                                                   const std::string& offlineBannerUrl,
                                                   const std::string& moduleIdentifier)
{
    auto border = std::make_shared<AdBorder>();
    border->mBannerSize = size;
    const FrameworkWrapper::ScreenSize screen = FrameworkWrapper::GetScreenSize();
    HostRect frame;
    frame.width = borderHeight >= 1 ? screen.width : size.width;
    frame.height = borderHeight >= 1 ? size.height + static_cast<float>(borderHeight) : size.height;
    const std::string text = Lower(anchor);
    if (text.empty() || text.find("left") != std::string::npos)
        border->mHorizontalAlignment = kLeft;
    else if (text.find("right") != std::string::npos)
        border->mHorizontalAlignment = kRight;
    else
        border->mHorizontalAlignment = kHorizontalCentre;
    if (text.empty() || text.find("top") != std::string::npos)
        border->mVerticalAlignment = kTop;
    else if (text.find("bottom") != std::string::npos)
        border->mVerticalAlignment = kBottom;
    else
        border->mVerticalAlignment = kVerticalCentre;
    const float freeX = screen.width - frame.width;
    const float freeY = screen.height - frame.height;
    frame.x = border->mHorizontalAlignment == kLeft ? 0.0f
              : border->mHorizontalAlignment == kRight ? freeX
                                                       : freeX / 2.0f;
    frame.y = border->mVerticalAlignment == kTop ? 0.0f : border->mVerticalAlignment == kBottom ? freeY : freeY / 2.0f;
    border->SetFrame(frame);
    border->mModuleIdentifier = moduleIdentifier;
    if (borderHeight >= 1)
    {
        border->m_Color = ParseColor(color);
        border->m_HasColor = true;
    }
    border->SetHidden(true);
    border->takesTouches = false;
    border->mOfflineBanner = KVOfflineBanner::createWithImage(border->getOfflineBannerImage(), offlineBannerUrl);
    // No image resource ships with this host: the banner keeps the banner size.
    border->mOfflineBanner->SetFrame(border->getBannerPosition(HostRect{0, 0, size.width, size.height}));
    border->mOfflineBanner->SetHidden(false);
    border->AddSubview(border->mOfflineBanner);
    FrameworkWrapper::AddSubView(border);
    return border;
}

void AdBorder::setVisible(bool visible)
{
    SetHidden(!visible);
    takesTouches = visible;
}

HostRect AdBorder::getBannerPosition(HostRect rect) const
{
    const HostRect& frame = GetFrame();
    const float w = mBannerSize.width;
    const float h = mBannerSize.height;
    rect.x = mHorizontalAlignment == kLeft ? 0.0f : mHorizontalAlignment == kRight ? frame.width - w : (frame.width - w) / 2.0f;
    rect.y = mVerticalAlignment == kTop ? 0.0f : mVerticalAlignment == kBottom ? frame.height - h : (frame.height - h) / 2.0f;
    return rect;
}

std::string AdBorder::getOfflineBannerImage() const
{
    int best = 1000000;
    AdBannerSize chosen = kStandardSizes[0];
    for (const AdBannerSize& standard : kStandardSizes)
    {
        const int distance = static_cast<int>(std::fabs(standard.width - mBannerSize.width) +
                                              std::fabs(standard.height - mBannerSize.height));
        if (distance < best)
        {
            best = distance;
            chosen = standard;
        }
        if (distance == 0)
            break;
    }
    char name[64];
    std::snprintf(name, sizeof(name), "offline_banner_%ix%i.png", static_cast<int>(chosen.width),
                  static_cast<int>(chosen.height));
    return name;
}

void AdBorder::setAdView(const std::shared_ptr<HostView>& adView)
{
    if (mAdView != nullptr)
        mAdView->RemoveFromSuperview();
    mAdView = adView;
    if (mAdView == nullptr)
        return;
    const HostRect& offline = mOfflineBanner->GetFrame();
    mAdView->SetFrame(getBannerPosition(HostRect{0, 0, offline.width, offline.height}));
    AddSubview(mAdView);
}

void AdBorder::adReceived()
{
    mOfflineBanner->SetHidden(true);
    mOfflineBanner->takesTouches = false;
    if (mAdView != nullptr)
        mAdView->SetHidden(false);
    adViewTakesTouches = true;
}

void AdBorder::adFailed()
{
    mOfflineBanner->SetHidden(false);
    mOfflineBanner->takesTouches = true;
    if (mAdView != nullptr)
        mAdView->SetHidden(true);
    adViewTakesTouches = false;
}
