#pragma once
// The launch interface file of the application package ("LaunchScreen.interface"): its
// top-level views in order, one a line, fields separated by tabs:
//   view<TAB>#RRGGBB[<TAB>image resource name]
// a view filled with the colour, with the package's PNG of that name over the whole of it.
// Empty lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

struct LaunchInterfaceTopLevelView
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    // Empty: the colour alone.
    std::string image;
};

// False with the line and the reason when a line is malformed; the views are then empty.
bool ReadLaunchInterface(const std::string& text, std::vector<LaunchInterfaceTopLevelView>& views, std::string& error);
