#pragma once
// The view a banner back end anchors its banner with: placed at a screen edge or centred,
// optionally a full-width coloured strip, holding the offline banner (a local image with a
// link) that shows whenever no ad does. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include "Platform/Host/HostView.h"

// A local image that opens its link when touched.
class KVOfflineBanner : public HostView
{
public:
    // An empty image name: no image (the banner is empty). An empty link: the product's
    // default link.
    static std::shared_ptr<KVOfflineBanner> createWithImage(const std::string& imageName, const std::string& uri);
    const std::string& GetImageName() const { return m_ImageName; }
    const std::string& GetLink() const { return mOfflineBannerUrl; }
    // A touch that begins on it: the link opens with the system.
    void TouchBegan();
    bool takesTouches = true;

    static const char* const kDefaultLink;

private:
    std::string m_ImageName;
    std::string mOfflineBannerUrl;
};

struct AdBannerSize
{
    float width = 0.0f;
    float height = 0.0f;
};

struct AdBorderColor
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};

class AdBorder : public HostView
{
public:
    enum Horizontal : int32_t
    {
        kLeft = 0,
        kRight = 1,
        kHorizontalCentre = 2,
    };
    enum Vertical : int32_t
    {
        kTop = 0,
        kBottom = 1,
        kVerticalCentre = 2,
    };

    // Hidden, with its offline banner inside, already put on the root view (when there is
    // one).
    static std::shared_ptr<AdBorder> createWithSize(AdBannerSize size, const std::string& anchor,
                                                    const std::string& color, int32_t borderHeight,
                                                    const std::string& offlineBannerUrl,
                                                    const std::string& moduleIdentifier);

    void setVisible(bool visible);
    bool isVisible() const { return !IsHidden(); }
    void setAdView(const std::shared_ptr<HostView>& adView);
    void adReceived();
    void adFailed();
    HostRect getBannerPosition(HostRect rect) const;
    // The resource name of the standard size nearest the banner ("offline_banner_WxH.png").
    std::string getOfflineBannerImage() const;

    int32_t GetHorizontalAlignment() const { return mHorizontalAlignment; }
    int32_t GetVerticalAlignment() const { return mVerticalAlignment; }
    const AdBorderColor* GetBackgroundColor() const { return m_HasColor ? &m_Color : nullptr; }
    const std::shared_ptr<KVOfflineBanner>& GetOfflineBanner() const { return mOfflineBanner; }
    const std::shared_ptr<HostView>& GetAdView() const { return mAdView; }
    bool takesTouches = false;
    bool adViewTakesTouches = false;

    // The colour text read as the border's colour: hexadecimal AARRGGBB, an optional 0x.
    static AdBorderColor ParseColor(const std::string& text);

private:
    std::string mModuleIdentifier;
    std::shared_ptr<HostView> mAdView;
    std::shared_ptr<KVOfflineBanner> mOfflineBanner;
    int32_t mHorizontalAlignment = kLeft;
    int32_t mVerticalAlignment = kTop;
    AdBannerSize mBannerSize;
    AdBorderColor m_Color;
    bool m_HasColor = false;
};
