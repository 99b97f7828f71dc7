// The GI kit's RadProbeSetCore container reader, over every block selection.
#include "Platform/GIKit/PrecomputedData.h"
#include "tests/fuzz/GIKitFuzzRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadContainer<Enlighten::RadProbeSetCore>(data, size, Enlighten::ReadRadProbeSetCore, Enlighten::ReleaseRadProbeSetCore);
    return 0;
}
