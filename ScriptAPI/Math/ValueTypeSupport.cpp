#include "ScriptAPI/Math/ValueTypeSupport.h"
#include <bit>
#include <string>
#include "ScriptAPI/Math/FloatText.h"

namespace OrvexEngine
{
static_assert(std::bit_cast<uint32_t>(kSqrEqualityTolerance) == 0x2EDBE6FEu, "the == tolerance is one step below 1e-10");

ScriptString FormatComponents(const char* open, const float* values, int count, std::string_view format, const char* close)
{
    std::string text(open);
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += ", ";
        text += FormatFloat(values[i], format);
    }
    text += close;
    return ScriptString(std::string_view(text));
}
} // namespace OrvexEngine
