// The GI kit's visibility block reader.
#include <string>
#include "Platform/GIKit/PrecomputedData.h"
#include "Tools/GIDataWriter/GIMemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GIMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
    Enlighten::ReleaseVisibilityData(Enlighten::ReadVisibilityData(stream));
    return 0;
}
