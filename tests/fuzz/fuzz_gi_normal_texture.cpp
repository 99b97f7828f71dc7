// The engine's GI normal (directionality) texture reader over a stream of the input's size.
#include <string>
#include "Runtime/GI/Enlighten/GIChartMap.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/RadiosityNormalTexture.h"
#include "Tools/GIDataWriter/GIMemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GIMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
    ReleaseRadiosityNormalTexture(ReadRadiosityNormalTexture(stream, size));
    return 0;
}
