// The loading scene of the shipped data, headless on llvmpipe, without its loading script (so
// it stays up): it shows the drawn badge and a ball that turns from frame to frame while the
// next scene loads.
#include <string>
#include "tests/Classes/ShippedDataRun.h"

namespace LoadingScreenSceneTestsFile
{
namespace
{
using namespace shipped;

class LoadingScreenScene : public ShippedDataRun
{
};

// The pixels of the picture that differ between two pictures of one size.
int Differing(const ScreenshotFile& a, const ScreenshotFile& b)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            const uint8_t* p = a.Pixel(x, y);
            const uint8_t* q = b.Pixel(x, y);
            count += (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ? 1 : 0;
        }
    return count;
}
} // namespace

TEST_F(LoadingScreenScene, ShowsTheBadgeAndATurningBall)
{
    SetViewSize(256, 192);
    DropObjects("LoadingScreen", [](const Json& object) { return object.value("name", "") == "LoadingScreen"; });
    Build({"LoadingScreen"});
    ScreenshotFile first, later;
    ASSERT_TRUE(TakePicture(10, first));
    ASSERT_TRUE(TakePicture(12, later));
    // The badge's body: 3 units of the 10 the view is high, of which its drawing's body covers a share.
    const double unit = first.height / 10.0;
    const double badge = 9.0 * unit * unit * SpriteColorShare("SplashBadge", int(3 * unit));
    EXPECT_NEAR(badge, Count(first, SpriteColor("SplashBadge")), 0.25 * badge);
    // Only the ball moves: the pictures differ inside its box (0.9 units across) and nowhere else.
    const int moved = Differing(first, later);
    EXPECT_GT(moved, 0) << "the ball does not turn";
    EXPECT_LT(moved, int(0.9 * 0.9 * unit * unit)) << "more than the ball changes";
}
} // namespace LoadingScreenSceneTestsFile
