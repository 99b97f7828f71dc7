#include "Runtime/Graphics/ProceduralMaterialPacking.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <new>
#include "Platform/ProceduralTextureKit/KitAssembly.h"
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralPackage.h"
#include "Runtime/Graphics/ProceduralTexture.h"

namespace
{
// The material being packed, for the linker callback.
ProceduralMaterial* gMaterialBeingPacked = nullptr;

void LogFormatted(const char* format, int value, const Object* context, bool warning)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, value);
    if (warning)
        WarningStringObject(text, context);
    else
        ErrorStringObject(text, context);
}

// A linker context with the callback and one handle; both null when any step failed.
bool CreateLinker(ptkLinkerContext*& context, ptkLinkerHandle*& handle)
{
    context = nullptr;
    handle = nullptr;
    if (ptkCreateLinkerContext(&context, kPtkApiVersion, kPtkTarget) != ptkOk)
        return false;
    if (ptkRegisterLinkerCallback(context, ptkCallbackUIDCollision, &OnLinkerUIDChanged) != ptkOk ||
        ptkCreateLinkerHandle(&handle, context) != ptkOk)
    {
        ptkReleaseLinkerContext(context);
        context = nullptr;
        return false;
    }
    return true;
}

void ReleaseLinker(ptkLinkerContext*& context, ptkLinkerHandle*& handle)
{
    if (handle)
        ptkReleaseLinkerHandle(handle);
    if (context)
        ptkReleaseLinkerContext(context);
    handle = nullptr;
    context = nullptr;
}

ptkGeneratorContext* SubstanceContext()
{
    ProceduralMaterialSystem* system = GetProceduralMaterialSystem();
    return system ? system->GetSubstanceContext() : nullptr;
}

// Identifiers never resolved: read them from the package's graphs alone.
bool ResolveInputIdentifiers(ProceduralMaterial& material)
{
    SubstanceArchive* package = material.GetPackage();
    ptkLinkerContext* context = nullptr;
    ptkLinkerHandle* handle = nullptr;
    const void* binary = nullptr;
    size_t length = 0;
    if (!package || !CreateLinker(context, handle) ||
        substanceLinkerHandlePushAssemblyMemory(handle, package->GetAssemblyData(), package->GetAssemblySize()) != ptkOk ||
        substanceLinkerHandleSelectOutputs(handle, ptkSelectUnselectAll, 0) != ptkOk)
    {
        ReleaseLinker(context, handle);
        ErrorStringObject("Failed to initialize substance linker", &material);
        return false;
    }
    // Every output of the package, so that the link has something to keep.
    ptk::Assembly assembly;
    std::string error;
    bool linked = ptk::ReadAssembly(package->GetAssemblyData(), package->GetAssemblySize(), assembly, error);
    for (const ptk::AssemblyGraph& graph : assembly.graphs)
        for (const ptk::AssemblyOutput& output : graph.outputs)
            linked = linked && substanceLinkerHandleSelectOutputs(handle, Substance_Linker_Select_Select, output.uid) == ptkOk;
    linked = linked && substanceLinkerHandleLink(handle, &binary, &length) == ptkOk;
    if (!linked)
    {
        ReleaseLinker(context, handle);
        ErrorStringObject("Failed to initialize substance linker", &material);
        return false;
    }
    ptkGeneratorHandle* generator = nullptr;
    if (ptkGeneratorContext* generators = SubstanceContext();
        generators && substanceHandleInit(&generator, generators, binary, length, 0) == ptkOk)
    {
        for (SubstanceInput& input : material.GetInputs())
        {
            SubstanceInputDesc desc;
            if (ptkDescribeGeneratorInput(generator, input.internalIndex, &desc) == ptkOk)
                input.internalIdentifier = desc.identifier;
        }
        ptkReleaseGenerator(generator);
    }
    ReleaseLinker(context, handle);
    return true;
}
} // namespace

Mutex& ProceduralGeneratorLock()
{
    static Mutex lock;
    return lock;
}

void OnLinkerUIDChanged(uint32_t kind, uint32_t oldUID, uint32_t newUID)
{
    ProceduralMaterial* material = gMaterialBeingPacked;
    if (!material)
        return;
    if (kind == ptkUIDKindOutput)
    {
        for (ProceduralTexture* texture : material->GetTextureObjects())
        {
            if (!texture)
                continue;
            if (texture->GetPackageUID() == oldUID)
                texture->SetLinkedUID(newUID);
            const uint64_t alpha = texture->GetAlphaSourceUID();
            if (uint32_t(alpha >> 32) == oldUID)
                texture->SetAlphaSourceUID((alpha & ~uint64_t(0xFFFFFFFFu)) | newUID);
        }
    }
    else if (kind == ptkUIDKindInput)
    {
        for (SubstanceInput& input : material->GetInputs())
            if (input.internalIdentifier == oldUID)
            {
                input.linkedIdentifier = newUID;
                break;
            }
    }
}

int ShuffleOutputs(ptkLinkerHandle* linker, const std::vector<ProceduralTexture*>& outputs,
                   std::vector<SubstanceInput>& inputs)
{
    for (ProceduralTexture* t : outputs)
    {
        if (!t)
            continue;
        const uint32_t u = t->GetLinkedUID();
        t->SetPreviousLinkedUID(u);
        // Destination slots of red, green, blue and alpha.
        int slot[4] = {0, 1, 2, 3};
        if (t->GetTextureFormat() == kTexFormatARGB32)
            slot[0] = 1, slot[1] = 2, slot[2] = 3, slot[3] = 0;
        ptkChannelEntry entry[4];
        uint32_t levelsUsed = 0;
        const int usage = t->GetUsageMode();
        if (usage == 3)
        {
            entry[0] = entry[1] = entry[2] = {u, 1, 1.0f, 0.0f};
            entry[3] = {u, 0, 0.0f, 1.0f};
            levelsUsed = 1;
        }
        else if (usage == 4)
        {
            entry[0] = {u, 0, 0.0f, 1.0f};
            entry[1] = {u, 1, 1.0f, 0.0f};
            entry[2] = {u, 2, 0.0f, 1.0f};
            entry[3] = {u, 3, 0.0f, 1.0f};
            levelsUsed = 1;
        }
        else
        {
            const uint32_t alphaLinked = uint32_t(t->GetAlphaSourceUID());
            const uint32_t a = t->GetAlphaSource() != 0 && alphaLinked != 0 ? alphaLinked : u;
            const int c = t->GetAlphaSourceIsGrayscale() ? 0 : 3;
            entry[0] = {u, 0, 0.0f, 1.0f};
            entry[1] = {u, 1, 0.0f, 1.0f};
            entry[2] = {u, 2, 0.0f, 1.0f};
            entry[3] = {a, c, 0.0f, 1.0f};
            if (t->GetAlphaSourceIsInverted())
            {
                entry[3].levelLow = 1.0f;
                entry[3].levelHigh = 0.0f;
                levelsUsed = 1;
            }
        }
        ptkChannelDescription description{};
        for (int i = 0; i < 4; ++i)
            description.channels[slot[i]] = entry[i];
        description.levelsUsed = levelsUsed;
        const TextureFormat format = t->GetTextureFormat();
        const int32_t code = format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4 ? ptkFormatCompressed4 : ptkFormatRGBA8;
        uint32_t newUID = 0;
        const int result = ptkCreateShuffledOutput(linker, &newUID, code, t->GetMipmaps(), kPtkChannelLayoutVersion, &description);
        if (result != ptkOk)
            return result;
        t->SetLinkedUID(newUID);
        if (t->GetAlphaSource() != 0)
        {
            const uint32_t alphaPackage = uint32_t(t->GetAlphaSourceUID() >> 32);
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(alphaPackage))
                    input.alteredTexturesUID.insert(t->GetPackageUID());
        }
    }
    return ptkOk;
}

void FreePackedSubstance(PackedSubstance* packed)
{
    if (!packed)
        return;
    if (packed->generator)
        ptkReleaseGenerator(packed->generator);
    if (!packed->binaryInPackage && packed->linkedBinary)
        FreeWithLabel(const_cast<void*>(packed->linkedBinary), kMemSubstance);
    packed->~PackedSubstance();
    FreeWithLabel(packed, kMemSubstance);
}

void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    // The linker callback reads one process-wide material: one packing at a time.
    Mutex::AutoLock packingLock(ProceduralGeneratorLock());
    ptkLinkerContext* context = nullptr;
    ptkLinkerHandle* linker = nullptr;
    auto breakAll = [](const std::vector<ProceduralMaterial*>& list) {
        for (ProceduralMaterial* m : list)
            m->SetFlag(kProceduralBroken);
    };
    if (!CreateLinker(context, linker))
    {
        ErrorString("Failed to initialize substance linker");
        breakAll(materials);
        return;
    }
    auto resetPackages = [&] {
        for (ProceduralMaterial* m : materials)
            if (SubstanceArchive* package = m->GetPackage())
            {
                package->m_AssemblyPushed = false;
                package->m_PushedPrototypes.clear();
            }
    };
    auto finish = [&] {
        resetPackages();
        ReleaseLinker(context, linker);
        gMaterialBeingPacked = nullptr;
    };

    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* m : materials)
    {
        if (m->HasFlag(kProceduralBroken) || m->GetLoadingBehavior() == kProceduralBaked)
            continue;
        gMaterialBeingPacked = m;
        SubstanceArchive* package = m->GetPackage();
        bool broken = package == nullptr;
        if (!broken)
        {
            for (ProceduralTexture* t : m->GetTextureObjects())
                if (t)
                    t->SetLinkedUID(t->GetPackageUID());
            std::vector<SubstanceInput>& inputs = m->GetInputs();
            if (!inputs.empty() && inputs.front().internalIdentifier == 0)
                broken = !ResolveInputIdentifiers(*m);
        }
        if (!broken)
        {
            for (SubstanceInput& input : m->GetInputs())
                input.linkedIdentifier = input.internalIdentifier;
            for (ProceduralTexture* t : m->GetTextureObjects())
                if (t)
                {
                    const uint64_t alpha = t->GetAlphaSourceUID();
                    t->SetAlphaSourceUID((alpha & ~uint64_t(0xFFFFFFFFu)) | (alpha >> 32));
                }
            if (!package->m_AssemblyPushed || package->m_PushedPrototypes.count(m->GetPrototypeName()))
            {
                if (substanceLinkerHandlePushAssemblyMemory(linker, package->GetAssemblyData(),
                                                            package->GetAssemblySize()) != ptkOk)
                {
                    ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", m);
                    broken = true;
                }
                else
                    package->m_AssemblyPushed = true;
            }
        }
        if (!broken)
        {
            package->m_PushedPrototypes.insert(m->GetPrototypeName());
            const int result = ShuffleOutputs(linker, m->GetTextureObjects(), m->GetInputs());
            if (result != ptkOk)
            {
                LogFormatted("Failed to pack substance (ShuffleOutputs, %d)", result, nullptr, false);
                broken = true;
            }
        }
        if (broken)
        {
            m->SetFlag(kProceduralBroken);
            continue;
        }
        if (m->HasFlag(kProceduralConstantSizeAndSeed))
            for (const SubstanceInput& input : m->GetInputs())
            {
                if (input.name != "$outputsize" && input.name != "$randomseed")
                    continue;
                int32_t values[4];
                for (int i = 0; i < 4; ++i)
                    values[i] = SaturatingTruncate(input.value.scalar[i]);
                if (ptkSetConstantInput(linker, input.linkedIdentifier, values) != ptkOk)
                    break;
            }
        packed.push_back(m);
    }
    if (packed.empty())
    {
        finish();
        return;
    }
    if (substanceLinkerHandleSelectOutputs(linker, ptkSelectUnselectAll, 0) != ptkOk)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        breakAll(packed);
        finish();
        return;
    }
    for (size_t i = packed.size(); i-- > 0;)
    {
        ProceduralMaterial* m = packed[i];
        for (ProceduralTexture* t : m->GetTextureObjects())
        {
            if (!t)
                continue;
            const int result = substanceLinkerHandleSelectOutputs(linker, Substance_Linker_Select_Select, t->GetPreviousLinkedUID());
            if (result != ptkOk)
            {
                LogFormatted("Failed to pack substance (Substance_Linker_Select_Select, %d)", result, nullptr, false);
                m->SetFlag(kProceduralBroken);
                packed.erase(packed.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }
    if (packed.empty())
    {
        finish();
        return;
    }
    void* recordMemory = AllocateWithLabel(sizeof(PackedSubstance), kMemSubstance, 32, __FILE__, __LINE__);
    if (!recordMemory)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        breakAll(packed);
        finish();
        return;
    }
    PackedSubstance* record = new (recordMemory) PackedSubstance();
    ProceduralMaterial* first = packed.front();
    const bool single = packed.size() == 1 && first->HasFlag(kProceduralInstance);
    SubstanceArchive* firstPackage = first->GetPackage();
    const std::string& prototype = first->GetPrototypeName();
    if (single && firstPackage->HasLinkedBinary(prototype))
    {
        record->linkedBinary = firstPackage->GetLinkedBinary(prototype);
        record->linkedBinaryLength = firstPackage->GetLinkedBinaryLength(prototype);
        record->binaryInPackage = true;
    }
    else
    {
        const void* binary = nullptr;
        size_t length = 0;
        if (substanceLinkerHandleLink(linker, &binary, &length) != ptkOk)
        {
            ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", first);
            breakAll(packed);
            FreePackedSubstance(record);
            finish();
            return;
        }
        bool stored = false;
        if (single)
        {
            if (!firstPackage->HasLinkedBinary(prototype) && !firstPackage->SaveLinkedBinary(prototype, binary, length))
            {
                char text[512];
                std::snprintf(text, sizeof(text), "Failed to save SBSBIN data for material %s", first->GetName());
                WarningString(text);
            }
            else
            {
                record->linkedBinary = firstPackage->GetLinkedBinary(prototype);
                record->linkedBinaryLength = firstPackage->GetLinkedBinaryLength(prototype);
                record->binaryInPackage = true;
                stored = true;
            }
        }
        if (!stored)
        {
            void* copy = length ? AllocateWithLabel(length, kMemSubstance, 32, __FILE__, __LINE__) : nullptr;
            if (!copy)
            {
                ErrorString("Could not allocate memory for Substance linked data");
                breakAll(packed);
                FreePackedSubstance(record);
                finish();
                return;
            }
            std::memcpy(copy, binary, length);
            record->linkedBinary = copy;
            record->linkedBinaryLength = length;
        }
    }
    finish();

    ptkGeneratorContext* generators = SubstanceContext();
    if (!generators ||
        substanceHandleInit(&record->generator, generators, record->linkedBinary, record->linkedBinaryLength, 0) != ptkOk)
    {
        record->generator = nullptr;
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", first);
        breakAll(packed);
        FreePackedSubstance(record);
        return;
    }
    for (ProceduralMaterial* m : packed)
    {
        bool error = false;
        for (SubstanceInput& input : m->GetInputs())
        {
            int32_t index = -1;
            SubstanceInputDesc desc;
            for (uint32_t i = 0; ptkDescribeGeneratorInput(record->generator, i, &desc) == ptkOk; ++i)
                if (desc.identifier == input.linkedIdentifier)
                {
                    index = int32_t(i);
                    break;
                }
            input.internalIndex = uint32_t(index);
            const bool constant = m->HasFlag(kProceduralConstantSizeAndSeed) &&
                                  (input.name == "$outputsize" || input.name == "$randomseed");
            if (index == -1 && !constant)
                error = true;
        }
        if (error)
        {
            ErrorStringObject("Failed to pack substances (SubstanceInputDesc)", m);
            m->SetFlag(kProceduralBroken);
            continue;
        }
        m->SetPackedData(record);
        ++record->referenceCount;
    }
    if (record->referenceCount == 0)
        FreePackedSubstance(record);
}

void RepackAlone(ProceduralMaterial& material)
{
    // The worker holds this lock for each generation: taking it means no generator is in use.
    Mutex::AutoLock lock(ProceduralGeneratorLock());
    material.ReleasePackedData();
    PackSubstances(std::vector<ProceduralMaterial*>{&material});
}
