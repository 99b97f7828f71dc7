// The GI kit's RadSystemCore container reader, over every block selection.
#include "Platform/GIKit/PrecomputedData.h"
#include "tests/fuzz/GIKitFuzzRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadContainer<Enlighten::RadSystemCore>(data, size, Enlighten::ReadRadSystemCore, Enlighten::ReleaseRadSystemCore);
    return 0;
}
