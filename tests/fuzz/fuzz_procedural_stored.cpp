// Stored procedural materials and procedural textures through the read passes. The first byte
// picks the class (bit 0: material, texture) and the pass (bits 1-2: native, byte-swapped,
// layout-tolerant over the class's own tree, layout-tolerant swapped); the rest is the
// object's stored data. Each object then runs its after-load, as a loaded one would.
// Invariants: reads stay in the data; kept baked pixels hold the chain their parameters
// describe; uploads stay inside the baked bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Reads every byte it is given, so an upload past the baked bytes shows.
class TouchingDevice : public GfxDeviceNull
{
public:
    void UploadTexture2D(TextureID, TextureDimension, const uint8_t* data, int dataSize, int, int, TextureFormat, int,
                         uint32_t, int) override
    {
        for (int i = 0; i < dataSize; ++i)
            sum += data[i];
    }
    uint32_t sum = 0;
};

template <class T> T* Make()
{
    T* object = static_cast<T*>(ConstructObject<T>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(object);
    UnlockObjectCreation();
    object->Reset();
    return object;
}

template <class T> void Tree(TypeTree& tree)
{
    T* object = Make<T>();
    TypeTreeBuildTransfer builder(tree, 0);
    TransferOfClass<T>(*object, builder);
    DestroySingleObject(object);
}

struct Setup
{
    TouchingDevice device;
    TypeTree trees[2];
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        Texture::InitializeClass();
        SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().maxTextureSize = 4096;
        Tree<ProceduralMaterial>(trees[0]);
        Tree<ProceduralTexture>(trees[1]);
    }
};

template <class T> void ReadInto(T& object, int pass, const uint8_t* stored, size_t length, const TypeTree& tree)
{
    if (pass == 0)
    {
        StreamReadTransfer reader(stored, length, 0, kMemBaseObject);
        TransferOfClass<T>(object, reader);
        Check(reader.GetPosition() <= length, "the read stays in the data");
    }
    else if (pass == 1)
    {
        SwappedStreamReadTransfer reader(stored, length, kSwapEndianess, kMemBaseObject);
        TransferOfClass<T>(object, reader);
        Check(reader.GetPosition() <= length, "the swapped read stays in the data");
    }
    else
    {
        TolerantReadTransfer reader(stored, length, tree.Root(), pass == 3 ? kSwapEndianess : 0u, kMemBaseObject);
        TransferOfClass<T>(object, reader);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const int kind = data[0] & 1;
    const int pass = (data[0] >> 1) & 3;
    if (kind == 0)
    {
        ProceduralMaterial* material = Make<ProceduralMaterial>();
        ReadInto(*material, pass, data + 1, size - 1, setup->trees[0]);
        material->AfterLoad(AfterLoadMode::LoadedFromFile);
        DestroySingleObject(material);
    }
    else
    {
        ProceduralTexture* texture = Make<ProceduralTexture>();
        ReadInto(*texture, pass, data + 1, size - 1, setup->trees[1]);
        const TextureParameters& p = texture->GetBakedParameters();
        if (!texture->GetBakedData().empty())
            Check(texture->GetBakedData().size() >=
                      CalculateImageMipMapSize(p.width, p.height, TextureFormat(p.textureFormat), p.mipLevels),
                  "kept baked pixels hold their chain");
        texture->AfterLoad(AfterLoadMode::LoadedFromFile);
        DestroySingleObject(texture);
    }
    return 0;
}
