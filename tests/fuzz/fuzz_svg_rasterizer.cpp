// Arbitrary bytes as an SVG drawing of the art sources, the first two bytes picking the
// picture's size. Invariants: drawing never crashes; a refusal names the file, says why and
// leaves no picture; a drawn picture has exactly its pixels, clear ones without colour.
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/SvgRasterizer/SvgRasterizer.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int width = 1 + data[0] % 48;
    const int height = 1 + data[1] % 48;
    const char name[] = "Art/fuzz.svg";
    std::vector<uint8_t> rgba;
    std::string error;
    if (!RasterizeSvg(reinterpret_cast<const char*>(data + 2), size - 2, name, width, height, rgba, error))
    {
        FuzzCheck(error.rfind(std::string(name) + ": ", 0) == 0 && error.size() > sizeof(name) + 1,
                  "a refusal names the file and the reason");
        FuzzCheck(rgba.empty(), "a refusal leaves no picture");
        return 0;
    }
    FuzzCheck(rgba.size() == size_t(width) * size_t(height) * 4, "a picture has its pixels");
    for (size_t i = 0; i < rgba.size(); i += 4)
        FuzzCheck(rgba[i + 3] != 0 || (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0),
                  "a clear pixel has no colour");
    return 0;
}
