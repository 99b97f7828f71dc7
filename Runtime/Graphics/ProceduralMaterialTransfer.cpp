// The stored form of a procedural material, after the material's own fields.
#include <cstring>
#include <type_traits>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralPackage.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
// The output set, stored ascending.
struct StoredUIDSet
{
    std::vector<uint32_t> values;
    static const char* GetTypeString() { return "set"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferSTLStyleArray(values); }
};

struct StoredHash
{
    uint8_t bytes[16] = {};
    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]", "bytes[4]",  "bytes[5]",
                                               "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]", "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kNames[i]);
    }
};

template <class TransferFunction> constexpr bool IsReadPass()
{
    return std::is_same_v<TransferFunction, StreamReadTransfer> ||
           std::is_same_v<TransferFunction, SwappedStreamReadTransfer> ||
           std::is_same_v<TransferFunction, TolerantReadTransfer>;
}
} // namespace

template <class TransferFunction> void SubstanceValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    PPtr<Texture2D> reference(texture);
    transfer.Transfer(reference, "texture");
    texture = reference.GetInstanceID();
}

template <class TransferFunction> void SubstanceEnumItem::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(value, "value");
    transfer.Transfer(text, "text");
    transfer.Align();
}

template <class TransferFunction> void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Align();
    transfer.Transfer(label, "label");
    transfer.Align();
    transfer.Transfer(group, "group");
    transfer.Align();
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(componentLabels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    StoredUIDSet altered;
    altered.values.assign(alteredTexturesUID.begin(), alteredTexturesUID.end());
    transfer.Transfer(altered, "alteredTexturesUID");
    if (transfer.IsReading())
        alteredTexturesUID = std::set<uint32_t>(altered.values.begin(), altered.values.end());
    transfer.Transfer(enumValues, "enumValues");
    if (transfer.IsReading())
        flags = (flags & ~uint32_t(kSubstanceInputClearedOnRead)) | kSubstanceInputMustSend;
}

template <class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Material::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        // References only: the outputs, the package, every input's texture.
        for (InstanceID& id : m_Textures)
        {
            PPtr<ProceduralTexture> reference(id);
            transfer.Transfer(reference, "data");
            id = reference.GetInstanceID();
        }
        PPtr<SubstanceArchive> package(m_SubstancePackage);
        transfer.Transfer(package, "m_SubstancePackage");
        m_SubstancePackage = package.GetInstanceID();
        for (SubstanceInput& input : m_Inputs)
        {
            PPtr<Texture2D> texture(input.value.texture);
            transfer.Transfer(texture, "texture");
            input.value.texture = texture.GetInstanceID();
        }
        if (m_PrototypeName.empty())
            m_PrototypeName = GetName();
        m_Flags &= ~uint32_t(kProceduralCacheDirty);
        return;
    }
    else
    {
        bool sizesRead = false;
        if constexpr (std::is_same_v<TransferFunction, TolerantReadTransfer>)
        {
            if (transfer.IsOldVersionAtMost(2))
            {
                int32_t maximumSize = 0;
                transfer.Transfer(maximumSize, "m_MaximumSize");
                // Without the field the sizes keep their defaults.
                if (transfer.DidReadLastField())
                    m_Width = m_Height = maximumSize;
                sizesRead = true;
            }
        }
        if (!sizesRead)
        {
            transfer.Transfer(m_Width, "m_Width");
            transfer.Transfer(m_Height, "m_Height");
        }
        transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
        if constexpr (std::is_same_v<TransferFunction, TolerantReadTransfer>)
            if (!transfer.DidReadLastField())
                m_GenerateMipmaps = true;
        transfer.Align();

        std::vector<PPtr<ProceduralTexture>> textures;
        for (InstanceID id : m_Textures)
            textures.emplace_back(id);
        transfer.Transfer(textures, "m_Textures");
        if (transfer.IsReading())
        {
            m_Textures.clear();
            for (const PPtr<ProceduralTexture>& t : textures)
                m_Textures.push_back(t.GetInstanceID());
        }

        transfer.Transfer(m_Flags, "m_Flags");
        if constexpr (IsReadPass<TransferFunction>())
        {
            // Older data keeps its loading behaviour in bit 0x1.
            m_LoadingBehavior = int32_t(m_Flags & kProceduralOldLoadingBehavior);
            m_Flags &= ~uint32_t(kProceduralOldLoadingBehavior | kProceduralCacheDirty);
        }
        else
            m_Flags &= ~uint32_t(kProceduralCacheDirty);
        transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");

        PPtr<SubstanceArchive> package(m_SubstancePackage);
        transfer.Transfer(package, "m_SubstancePackage");
        m_SubstancePackage = package.GetInstanceID();
        {
            Mutex::AutoLock lock(ProceduralMaterialInputsLock());
            transfer.Transfer(m_Inputs, "m_Inputs");
        }
        transfer.Transfer(m_PrototypeName, "m_PrototypeName");
        transfer.Align();
        if (m_PrototypeName.empty())
            m_PrototypeName = GetName();
        transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
        StoredHash hash;
        std::memcpy(hash.bytes, m_Hash.hashData.u8, 16);
        transfer.Transfer(hash, "m_Hash");
        if (transfer.IsReading())
            std::memcpy(m_Hash.hashData.u8, hash.bytes, 16);
    }
}

template void ProceduralMaterial::Transfer(StreamWriteTransfer&);
template void ProceduralMaterial::Transfer(StreamReadTransfer&);
template void ProceduralMaterial::Transfer(PPtrRemapTransfer&);
template void ProceduralMaterial::Transfer(TypeTreeBuildTransfer&);
template void ProceduralMaterial::Transfer(SwappedStreamReadTransfer&);
template void ProceduralMaterial::Transfer(TolerantReadTransfer&);
