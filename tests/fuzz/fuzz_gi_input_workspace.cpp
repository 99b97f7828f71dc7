// The GI kit's InputWorkspace container reader, over every block selection.
#include "Platform/GIKit/PrecomputedData.h"
#include "tests/fuzz/GIKitFuzzRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadContainer<Enlighten::InputWorkspace>(data, size, Enlighten::ReadInputWorkspace, Enlighten::ReleaseInputWorkspace);
    return 0;
}
