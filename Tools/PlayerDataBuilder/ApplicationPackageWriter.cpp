#include "Tools/PlayerDataBuilder/ApplicationPackageWriter.h"
#include <cmath>
#include <fstream>
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Tools/PlayerDataBuilder/FieldMapTransfer.h"

const LaunchImageSize kLaunchImageSizes[5] = {
    {"LaunchImage-700", 320, 480},
    {"LaunchImage-700-568h", 320, 568},
    {"LaunchImage-800-667h", 375, 667},
    {"LaunchImage-800-Portrait-736h", 414, 736},
    {"LaunchImage-800-Landscape-736h", 736, 414},
};

namespace
{
const char kInfoFileName[] = "ApplicationInfo.txt";

// By the settings' orientation index (portrait, upside down, landscape right, landscape
// left): the engine's landscape right is the interface's landscape left.
const char* const kInterfaceOrientationNames[4] = {
    "UIInterfaceOrientationPortrait",
    "UIInterfaceOrientationPortraitUpsideDown",
    "UIInterfaceOrientationLandscapeLeft",
    "UIInterfaceOrientationLandscapeRight",
};
const int kAutoRotation = 4;
} // namespace

std::string ApplicationInfoText(const PlayerSettings& settings)
{
    std::string text = "# The application's information dictionary, written by the data builder.\n";
    text += "list\tUISupportedInterfaceOrientations";
    const int initial = settings.GetDefaultScreenOrientation();
    for (int i = 0; i < 4; ++i)
        if (initial == kAutoRotation ? settings.IsAllowedAutorotation(i) : initial == i)
            text += std::string("\t") + kInterfaceOrientationNames[i];
    text += "\n";
    PlayerSettings& readable = const_cast<PlayerSettings&>(settings);
    const datafields::FieldMap fields = datafields::DumpFields(readable);
    const auto style = fields.find("iosShowActivityIndicatorOnLoading");
    text += "int\tOrvex_LoadingActivityIndicatorStyle\t" + (style != fields.end() ? style->second : "-1") + "\n";
    return text;
}

std::vector<unsigned char> DrawLaunchPicture(int width, int height)
{
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    const float cx = width * 0.5f;
    const float cy = height * 0.5f;
    const float radius = std::fmin(width, height) * 0.18f;
    const float line = std::fmax(2.0f, std::fmin(width, height) / 120.0f);
    const float margin = std::fmin(width, height) * 0.06f;
    // The halfway line crosses the longer side.
    const bool tall = height >= width;
    const int stripes = 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const int stripe = int((tall ? py / height : px / width) * stripes);
            unsigned char r = 30, g = stripe % 2 == 0 ? 120 : 136, b = 44;
            const float distance = std::hypot(px - cx, py - cy);
            const bool onPitch = px >= margin && px <= width - margin && py >= margin && py <= height - margin;
            const bool touchLine = onPitch && (px < margin + line || px > width - margin - line ||
                                               py < margin + line || py > height - margin - line);
            const bool halfway =
                onPitch && (tall ? std::fabs(py - cy) < line * 0.5f : std::fabs(px - cx) < line * 0.5f);
            const bool circle = std::fabs(distance - radius) < line * 0.5f;
            const bool ball = distance < radius * 0.22f;
            if (touchLine || halfway || circle || ball)
                r = g = b = 240;
            unsigned char* pixel = &pixels[(size_t(y) * width + x) * 4];
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
            pixel[3] = 255;
        }
    return pixels;
}

bool WriteApplicationPackage(const std::string& folder, const PlayerSettings& settings, std::string& error)
{
    const std::string infoPath = folder + "/" + kInfoFileName;
    std::ofstream info(infoPath, std::ios::binary | std::ios::trunc);
    info << ApplicationInfoText(settings);
    info.close();
    if (!info)
    {
        error = "cannot write " + infoPath;
        return false;
    }
    for (const LaunchImageSize& size : kLaunchImageSizes)
    {
        std::vector<unsigned char> pixels = DrawLaunchPicture(size.width, size.height);
        const ImageReference image(size.width, size.height, size.width * 4, kTexFormatRGBA32, pixels.data());
        const std::string path = folder + "/" + size.name + ".png";
        if (!WriteImageAsPNGFile(image, path.c_str()))
        {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
