// The GI kit's TextureAlbedoWorkspaceMaterialData container reader, over every block selection.
#include "Platform/GIKit/PrecomputedData.h"
#include "tests/fuzz/GIKitFuzzRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadContainer<Enlighten::TextureAlbedoWorkspaceMaterialData>(data, size, Enlighten::ReadTextureAlbedoWorkspaceMaterialData, Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData);
    return 0;
}
