#include "ScriptAPI/IMGUI/GUILayoutFormat.h"
#include <cstdio>

namespace OrvexEngine
{
std::string LayoutFloatText(float value)
{
    // Shortest form with a float's significant digits: 10, 10.5, 0.3333333.
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.7g", double(value));
    return buffer;
}
} // namespace OrvexEngine
