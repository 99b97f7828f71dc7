// Arbitrary bytes as the launch interface file. Invariants: a read never crashes; a refused
// text gives no views and a reason; a taken text gives one view per line it does not skip,
// and the views written back as lines read again to the same views.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include "Classes/UI/LaunchInterfaceFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
size_t CountedLines(const std::string& text)
{
    size_t count = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        count += !line.empty() && line[0] != '#';
    }
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<LaunchInterfaceTopLevelView> views;
    std::string error;
    if (!ReadLaunchInterface(text, views, error))
    {
        FuzzCheck(views.empty(), "a refused text gives no views");
        FuzzCheck(!error.empty(), "a refused text has a reason");
        return 0;
    }
    FuzzCheck(views.size() == CountedLines(text), "one view a line");
    std::string written;
    for (const LaunchInterfaceTopLevelView& view : views)
    {
        char colour[8];
        std::snprintf(colour, sizeof(colour), "#%02X%02X%02X", view.red, view.green, view.blue);
        written += std::string("view\t") + colour + (view.image.empty() ? "" : "\t" + view.image) + "\n";
    }
    std::vector<LaunchInterfaceTopLevelView> again;
    FuzzCheck(ReadLaunchInterface(written, again, error), "written views read again");
    FuzzCheck(again.size() == views.size(), "as many views");
    for (size_t i = 0; i < views.size(); ++i)
        FuzzCheck(again[i].red == views[i].red && again[i].green == views[i].green &&
                      again[i].blue == views[i].blue && again[i].image == views[i].image,
                  "the same views");
    return 0;
}
