// Stored render textures through the read passes, then loaded, created, made active and
// released on a device that keeps surface records only. The first byte picks the pass (bits
// 0-1: native, byte-swapped, layout-tolerant over the class's own tree, layout-tolerant
// swapped); the rest is the object's stored data.
// Invariants: after loading, the formats index the device's tables, the sizes are at least 1
// and the sample count lies in [1, 8]; a created texture has both surfaces within the device's
// size limit; releasing gives back every byte the creation counted.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
constexpr int kMaxSize = 2048;

void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

struct Setup
{
    GfxDeviceNull device;
    TypeTree tree;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        Texture::InitializeClass();
        SetActiveGraphicsDevice(&device);
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.has3DTextures = caps.hasRenderTo3D = true;
        caps.hasMipMappedRenderTextures = caps.hasMultiSample = true;
        caps.hasNativeDepthTexture = caps.hasNativeShadowMap = caps.hasDepthTexturesFor2D = true;
        caps.npotSupport = 2;
        caps.maxRenderTextureSize = kMaxSize;
        for (int i = 0; i < GraphicsCaps::kRenderTextureFormatCount; ++i)
        {
            caps.supportsRenderTextureFormat[i] = uint8_t(i % 5 != 4);
            caps.supportedColorSampleCounts[i] = caps.supportedColorSampleCountsSRGB[i] = uint8_t(1 | (i & 14));
        }
        caps.supportedDepthSampleCounts[0] = 15;
        caps.supportedDepthSampleCounts[1] = 3;
        caps.supportedDepthSampleCounts[2] = 5;
        Object* object = Object::Produce(ClassID(RenderTexture), 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        object->VirtualRedirectTransfer(builder);
        DestroySingleObject(object);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const int pass = data[0] & 3;
    const uint8_t* stored = data + 1;
    const size_t length = size - 1;
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(ClassID(RenderTexture), 0, kMemBaseObject, ObjectCreationMode::Default));
    ReadStoredObjectPass(*texture, pass, stored, length, setup->tree);
    // The dimension is not stored: the second byte varies it.
    texture->SetDimension(size > 1 ? 2 + data[1] % 3 : 2);
    texture->AfterLoad(AfterLoadMode::LoadedFromFile);
    Check(texture->GetColorFormat() >= 0 && texture->GetColorFormat() < kRTFormatCount, "colour format in range");
    Check(texture->GetDepthFormat() >= 0 && texture->GetDepthFormat() <= 2, "depth format in range");
    Check(texture->GetWidth() >= 1 && texture->GetHeight() >= 1, "sizes of at least 1");
    Check(texture->GetAntiAliasing() >= 1 && texture->GetAntiAliasing() <= 8, "sample count in range");
    const uint64_t before = setup->device.GetFrameStats().GetRenderTextureBytes();
    if (RenderTexture::SetActive(texture))
    {
        Check(texture->GetColorSurface() != nullptr && texture->GetDepthSurface() != nullptr, "both surfaces");
        Check(texture->GetColorSurface()->width <= kMaxSize && texture->GetColorSurface()->height <= kMaxSize,
              "surfaces within the limit");
        texture->GrabPixels(-3, 5, 1 << 20, 7);
        RenderTexture::SetActive(nullptr);
    }
    texture->Release();
    Check(setup->device.GetFrameStats().GetRenderTextureBytes() == before, "release gives back the bytes");
    DestroySingleObject(texture);
    return 0;
}
