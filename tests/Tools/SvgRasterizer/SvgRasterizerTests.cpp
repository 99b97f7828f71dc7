#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "Tools/SvgRasterizer/SvgRasterizer.h"

namespace
{
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // x from the left, y from the top, as the SVG places it.
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4]; }
};

bool Draw(const std::string& svg, int width, int height, Picture& picture, std::string& error)
{
    picture.width = width;
    picture.height = height;
    return RasterizeSvg(svg.data(), svg.size(), "art.svg", width, height, picture.rgba, error);
}

void ExpectPixel(const Picture& picture, int x, int y, int r, int g, int b, int a)
{
    const uint8_t* p = picture.At(x, y);
    EXPECT_NEAR(p[0], r, 1) << x << "," << y;
    EXPECT_NEAR(p[1], g, 1) << x << "," << y;
    EXPECT_NEAR(p[2], b, 1) << x << "," << y;
    EXPECT_NEAR(p[3], a, 1) << x << "," << y;
}

// Left half opaque red, the top right quarter half-transparent green, the rest clear.
const char* const kQuarters = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">
  <rect x="0" y="0" width="4" height="8" fill="#ff0000"/>
  <rect x="4" y="0" width="4" height="4" fill="#00ff00" fill-opacity="0.5"/>
</svg>)";

TEST(SvgRasterizer, ShapesLandOnTheirPixelsWithStraightAlphaAndTheTopRowLast)
{
    struct Case
    {
        int side;
    };
    for (const Case c : {Case{8}, Case{16}, Case{64}})
    {
        Picture picture;
        std::string error;
        ASSERT_TRUE(Draw(kQuarters, c.side, c.side, picture, error)) << error;
        ASSERT_EQ(picture.rgba.size(), size_t(c.side * c.side * 4));
        const int half = c.side / 2;
        ExpectPixel(picture, 0, 0, 255, 0, 0, 255);
        ExpectPixel(picture, half - 1, c.side - 1, 255, 0, 0, 255);
        ExpectPixel(picture, half, 0, 0, 255, 0, 128);
        ExpectPixel(picture, c.side - 1, half - 1, 0, 255, 0, 128);
        ExpectPixel(picture, half, half, 0, 0, 0, 0);
        ExpectPixel(picture, c.side - 1, c.side - 1, 0, 0, 0, 0);
        // Rows bottom first: the picture's first row is the drawing's bottom one.
        EXPECT_EQ(picture.rgba[size_t(c.side - 1) * 4 + 3], 0);
        EXPECT_EQ(picture.rgba[(size_t(c.side - 1) * size_t(c.side)) * 4 + 3], 255);
    }
}

TEST(SvgRasterizer, CurvedEdgesAreAntialiasedAndTheViewBoxKeepsItsShape)
{
    const std::string circle = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
      <circle cx="5" cy="5" r="4" fill="#2040ff"/></svg>)";
    Picture picture;
    std::string error;
    ASSERT_TRUE(Draw(circle, 40, 40, picture, error)) << error;
    std::set<int> alphas;
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        alphas.insert(picture.rgba[i]);
    EXPECT_GT(alphas.size(), 8u);
    ExpectPixel(picture, 20, 20, 0x20, 0x40, 0xff, 255);
    ExpectPixel(picture, 1, 1, 0, 0, 0, 0);
    // The edge pixels keep the fill's colour: only coverage is partial.
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        if (picture.rgba[i + 3] > 32)
        {
            EXPECT_NEAR(picture.rgba[i + 2], 0xff, 4);
        }

    // Drawn wider than tall: the circle stays round, centred, with clear sides.
    ASSERT_TRUE(Draw(circle, 80, 40, picture, error)) << error;
    ExpectPixel(picture, 40, 20, 0x20, 0x40, 0xff, 255);
    ExpectPixel(picture, 10, 20, 0, 0, 0, 0);
    ExpectPixel(picture, 70, 20, 0, 0, 0, 0);
}

TEST(SvgRasterizer, BadTextOrSizesAreRefusedWithTheFileAndTheReason)
{
    struct Case
    {
        const char* label;
        std::string text;
        int width, height;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", 8, 8, "the file is empty"},
        {"not XML", "a drawing of a ball", 8, 8, ""},
        {"unclosed", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", 8, 8, ""},
        {"no width", kQuarters, 0, 8, "each side must be from 1 to 4096"},
        {"too tall", kQuarters, 8, 4097, "each side must be from 1 to 4096"},
    };
    for (const Case& c : cases)
    {
        Picture picture;
        picture.rgba.assign(4, 7);
        std::string error;
        EXPECT_FALSE(Draw(c.text, c.width, c.height, picture, error)) << c.label;
        EXPECT_TRUE(picture.rgba.empty()) << c.label;
        EXPECT_EQ(error.rfind("art.svg: ", 0), 0u) << c.label << ": " << error;
        EXPECT_GT(error.size(), std::string("art.svg: ").size()) << c.label;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    }
}
// The key colours of a drawing are painted as asked, each "#rrggbb" once: a colour painted in
// is never painted again, and what only looks like a colour (longer hex, an id) stays.
TEST(SvgRasterizer, KeyColoursArePaintedInOnePass)
{
    struct Case
    {
        const char* label;
        std::string text;
        std::vector<SvgKeyColor> keys;
        std::string painted;
    };
    const std::vector<Case> cases = {
        {"main and shade", R"(<rect fill="#ff00ff"/><rect fill="#c000c0"/><rect fill="#ff00ff"/>)",
         {{0xff00ff, 0x123456}, {0xc000c0, 0x0d0e0f}},
         R"(<rect fill="#123456"/><rect fill="#0d0e0f"/><rect fill="#123456"/>)"},
        {"upper case key", R"(<rect fill="#FF00FF" stroke="#600060"/>)", {{0xff00ff, 0xabcdef}},
         R"(<rect fill="#abcdef" stroke="#600060"/>)"},
        {"a painted colour is no key again", R"(<a fill="#ff00ff"/><b fill="#00ff00"/>)",
         {{0xff00ff, 0x00ff00}, {0x00ff00, 0x0000ff}}, R"(<a fill="#00ff00"/><b fill="#0000ff"/>)"},
        {"longer hex and ids stay", R"(<a fill="#ff00ff80" href="#ff00ffx" id="b"/><c fill="#ff00ff"/>)",
         {{0xff00ff, 0x010203}}, R"(<a fill="#ff00ff80" href="#ff00ffx" id="b"/><c fill="#010203"/>)"},
        {"no keys", R"(<rect fill="#ff00ff"/>)", {}, R"(<rect fill="#ff00ff"/>)"},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        std::string error;
        EXPECT_TRUE(PaintSvgKeyColors(text, c.keys, "art.svg", error)) << c.label << ": " << error;
        EXPECT_EQ(c.painted, text) << c.label;
    }
}

TEST(SvgRasterizer, AKeyNotDrawnOrPaintedTwiceIsRefusedAndNothingChanges)
{
    struct Case
    {
        const char* label;
        std::vector<SvgKeyColor> keys;
        const char* reason;
    };
    const std::string drawing = R"(<rect fill="#ff00ff"/><rect fill="#c000c0"/>)";
    const std::vector<Case> cases = {
        {"not drawn", {{0xff00ff, 0x111111}, {0x600060, 0x222222}}, "art.svg: the key colour #600060 is not in the drawing"},
        {"twice", {{0xff00ff, 0x111111}, {0xFF00FF, 0x222222}}, "art.svg: the key colour #ff00ff is painted twice"},
    };
    for (const Case& c : cases)
    {
        std::string text = drawing;
        std::string error;
        EXPECT_FALSE(PaintSvgKeyColors(text, c.keys, "art.svg", error)) << c.label;
        EXPECT_EQ(c.reason, error) << c.label;
        EXPECT_EQ(drawing, text) << c.label;
    }
}

// A drawing in key colours, painted and drawn from its file: its shapes land in the painted
// colours, whatever is no key keeps its own.
TEST(SvgRasterizer, APaintedDrawingShowsThePaintedColoursWhereItsShapesAre)
{
    const std::string path = ::testing::TempDir() + "painted_quarters.svg";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8" preserveAspectRatio="none">
          <rect x="0" y="0" width="4" height="8" fill="#ff00ff"/>
          <rect x="4" y="0" width="4" height="4" fill="#c000c0"/>
          <rect x="4" y="4" width="4" height="4" fill="#00ff00"/></svg>)";
    }
    Picture picture;
    picture.width = 16;
    picture.height = 8;
    std::string error;
    ASSERT_TRUE(RasterizeSvgFile(path, {{0xff00ff, 0x2050a0}, {0xc000c0, 0xf0e010}}, 16, 8, picture.rgba, error))
        << error;
    ExpectPixel(picture, 0, 0, 0x20, 0x50, 0xa0, 255);
    ExpectPixel(picture, 7, 7, 0x20, 0x50, 0xa0, 255);
    ExpectPixel(picture, 8, 0, 0xf0, 0xe0, 0x10, 255);
    ExpectPixel(picture, 15, 3, 0xf0, 0xe0, 0x10, 255);
    ExpectPixel(picture, 15, 7, 0, 255, 0, 255);
    // Unpainted it is the key colours; a key it lacks stops it with the file named.
    ASSERT_TRUE(RasterizeSvgFile(path, 16, 8, picture.rgba, error)) << error;
    ExpectPixel(picture, 0, 0, 0xff, 0, 0xff, 255);
    EXPECT_FALSE(RasterizeSvgFile(path, {{0x123456, 0}}, 16, 8, picture.rgba, error));
    EXPECT_TRUE(picture.rgba.empty());
    EXPECT_EQ(path + ": the key colour #123456 is not in the drawing", error);
    std::remove(path.c_str());
}
} // namespace
