#pragma once
// A texture of six square faces (+X, -X, +Y, -Y, +Z, -Z), each with its mip chain, on the
// 2D texture's storage and settings; it remembers the 2D textures its faces came from.
#include <vector>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

class Cubemap : public Texture2D
{
    REGISTER_DERIVED_CLASS(Cubemap, Texture2D)
public:
    explicit Cubemap(MemoryLabel label);
    ~Cubemap() override;

    int GetDimension() const override { return 4; }
    // Uploads the six faces; the result is whether the CPU copy remains.
    void UploadTexture(bool forceFull) override;
    // Square power-of-two faces only; always six images.
    bool InitTexture(int width, int height, TextureFormat format, int flags = kTexInitMipMaps, int imageCount = 6,
                     intptr_t nativeTexture = 0) override;
    void RebuildMipMap() override;
    // Whether the last upload kept the CPU copy.
    bool UploadKeptPixels() const { return m_UploadKeptPixels; }

    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
    bool m_UploadKeptPixels = false;
};
