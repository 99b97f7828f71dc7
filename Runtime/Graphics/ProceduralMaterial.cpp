#include "Runtime/Graphics/ProceduralMaterial.h"
#include <algorithm>
#include <cstdlib>
#include <set>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Graphics/ProceduralMaterialPacking.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralPackage.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/Texture2D.h"

// The class has its row but no library records it: nothing creates it from stored data.
void ProceduralMaterial::RegisterClassInfo()
{
    RegisterClassFromTable<ProceduralMaterial>();
}

int ProceduralMaterial::GetClassIDVirtual() const
{
    return kClassID;
}

namespace
{
// The live procedural materials: the class is not registered, so the object table cannot
// list them by class.
Mutex& LiveMaterialsLock()
{
    static Mutex lock;
    return lock;
}

std::set<ProceduralMaterial*>& LiveMaterials()
{
    static std::set<ProceduralMaterial*> materials;
    return materials;
}

template <class T> T* ResolveAs(InstanceID instanceID)
{
    if (instanceID == 0)
        return nullptr;
    return dynamic_cast<T*>(PPtrToObject(instanceID));
}
} // namespace

ProceduralMaterial* ResolveProceduralMaterial(InstanceID instanceID)
{
    return ResolveAs<ProceduralMaterial>(instanceID);
}

void FindLiveProceduralMaterials(std::vector<InstanceID>& instanceIDs)
{
    Mutex::AutoLock lock(LiveMaterialsLock());
    for (ProceduralMaterial* material : LiveMaterials())
        if (material->GetInstanceID() != 0)
            instanceIDs.push_back(material->GetInstanceID());
    std::sort(instanceIDs.begin(), instanceIDs.end());
}

ProceduralMaterial::ProceduralMaterial(MemoryLabel label)
    : Material(label), m_UnreadFirst(0), m_UnreadSecond(4), m_SubstancePackage(0), m_Package(nullptr),
      m_PackedData(nullptr), m_Width(9), m_Height(9), m_GenerateMipmaps(true), m_AnimationUpdateRate(42),
      m_LastAnimationTime(0.0f), m_Flags(0), m_LoadingBehavior(kProceduralGenerate), m_LoadGenerationStamp(0)
{
    (void)m_UnreadFirst;
    (void)m_UnreadSecond;
    if (ProceduralMaterialSystem* system = GetProceduralMaterialSystem())
        m_LoadGenerationStamp = system->GetLoadGeneration();
    Mutex::AutoLock lock(LiveMaterialsLock());
    LiveMaterials().insert(this);
}

ProceduralMaterial::~ProceduralMaterial()
{
    {
        Mutex::AutoLock lock(LiveMaterialsLock());
        LiveMaterials().erase(this);
    }
    for (ImageInputRecord& record : m_ImageInputs)
    {
        std::free(record.heapBuffer);
        delete record.image;
        FreeWithLabel(record.substanceBuffer, kMemSubstance);
    }
}

ProceduralMaterial* CreateProceduralMaterial(AfterLoadMode mode, MemoryLabel label)
{
    ProceduralMaterial* material =
        static_cast<ProceduralMaterial*>(ConstructObject<ProceduralMaterial>(label, ObjectCreationMode::Default));
    if (!material)
        return nullptr;
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(material);
    UnlockObjectCreation();
    material->Reset();
    material->AfterLoad(mode);
    return material;
}

Material* ProceduralMaterial::CreateRendererInstanceObject() const
{
    return CreateInstance();
}

void ProceduralMaterial::AfterLoad(AfterLoadMode mode)
{
    Material::AfterLoad(mode);
    ResolveReferences();
    LinkAlphaSources();
    ProceduralMaterialSystem* system = GetProceduralMaterialSystem();
    if (!system)
        return;
    if (m_LoadingBehavior != kProceduralDoNothing && m_LoadingBehavior != kProceduralDoNothingAndCache)
        system->RequestGeneration(this);
    system->RegisterAnimated(this);
}

void ProceduralMaterial::ResolveReferences()
{
    if (m_Textures.empty())
    {
        m_Flags |= kProceduralBroken;
        return;
    }
    m_Package = ResolveAs<SubstanceArchive>(m_SubstancePackage);
    if (!m_Package)
    {
        m_SubstancePackage = 0;
        if (m_LoadingBehavior != kProceduralBaked)
        {
            m_Flags |= kProceduralBroken;
            return;
        }
    }
    size_t k = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != 5)
            continue;
        if (m_ImageInputs.size() <= k)
        {
            ImageInputRecord record;
            record.image = new std::vector<uint8_t>();
            m_ImageInputs.push_back(record);
        }
        m_ImageInputs[k].texture = ResolveAs<Texture2D>(input.value.texture);
        if (!m_ImageInputs[k].texture)
            input.value.texture = 0;
        ++k;
    }
    m_TextureObjects.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        m_TextureObjects[i] = ResolveAs<ProceduralTexture>(m_Textures[i]);
        if (!m_TextureObjects[i])
        {
            m_Textures[i] = 0;
            m_Flags |= kProceduralBroken;
            return;
        }
        m_TextureObjects[i]->SetOwnerMaterial(this);
    }
}

void ProceduralMaterial::LinkAlphaSources()
{
    for (ProceduralTexture* t : m_TextureObjects)
    {
        if (!t || t->GetAlphaSource() == 0 || (t->GetAlphaSourceUID() >> 32) != 0)
            continue;
        for (ProceduralTexture* source : m_TextureObjects)
            if (source && source->GetOutputType() == t->GetAlphaSource())
            {
                const uint64_t packageHalf = uint64_t(source->GetPackageUID()) << 32;
                t->SetAlphaSourceUID(packageHalf | (t->GetAlphaSourceUID() & 0xFFFFFFFFu));
                break;
            }
    }
}

ProceduralMaterial* ProceduralMaterial::CreateInstance() const
{
    ProceduralMaterial* copy = CreateProceduralMaterial(AfterLoadMode::CreatedFromCode, kMemBaseObject);
    if (!copy)
        return nullptr;
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_PrototypeName = m_PrototypeName;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    {
        Mutex::AutoLock lock(ProceduralMaterialInputsLock());
        copy->m_Inputs = m_Inputs;
    }
    copy->m_LoadingBehavior = m_LoadingBehavior;
    copy->m_Flags = (m_Flags | kProceduralInstance | kProceduralClonePending) & ~uint32_t(kProceduralConstantSizeAndSeed);
    copy->ResolveReferences();
    return copy;
}

void ProceduralMaterial::CloneTextures()
{
    m_Flags &= ~uint32_t(kProceduralClonePending);
    if (IsPlaying() && m_LoadingBehavior == kProceduralBaked)
        return;
    for (InstanceID& reference : m_Textures)
    {
        ProceduralTexture* source = ResolveAs<ProceduralTexture>(reference);
        ProceduralTexture* clone = source ? ProceduralTexture::CloneForMaterial(*source, this) : nullptr;
        reference = clone ? clone->GetInstanceID() : 0;
    }
    {
        Mutex::AutoLock lock(ProceduralMaterialInputsLock());
        for (SubstanceInput& input : m_Inputs)
            input.flags |= kSubstanceInputMustSend;
    }
    ResolveReferences();
    if (m_LoadingBehavior == kProceduralDoNothing || m_LoadingBehavior == kProceduralDoNothingAndCache)
        m_Flags |= kProceduralGenerateWhilePlaying;
}

void ProceduralMaterial::RebuildTextures()
{
    if (m_Flags & kProceduralClonePending)
        CloneTextures();
    if (IsPlaying() && m_LoadingBehavior == kProceduralBaked)
        return;
    if (ProceduralMaterialSystem* system = GetProceduralMaterialSystem())
        system->RequestGeneration(this);
}

ptkGeneratorHandle* ProceduralMaterial::GetGeneratorHandle() const
{
    return m_PackedData ? m_PackedData->generator : nullptr;
}

void ProceduralMaterial::ReleasePackedData()
{
    if (m_PackedData)
    {
        if (m_PackedData->referenceCount == 1)
        {
            // An instance's binary belongs to the package's cache.
            if (m_Flags & kProceduralInstance)
                m_PackedData->binaryInPackage = true;
            FreePackedSubstance(m_PackedData);
        }
        else
            --m_PackedData->referenceCount;
    }
    m_PackedData = nullptr;
    Mutex::AutoLock lock(ProceduralMaterialInputsLock());
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputMustSend;
}

void ProceduralMaterial::CleanupBeforeDelete()
{
    if (ProceduralMaterialSystem* system = GetProceduralMaterialSystem())
    {
        // The removal may wait for the worker, which may need the object lock meanwhile.
        UnlockObjectCreation();
        system->RemoveMaterial(this);
        LockObjectCreation();
    }
    // The system waited for any generation with this material's generator.
    ReleasePackedData();
    // Textures that outlive the material must not reach it (found by ID: some may be gone).
    for (InstanceID id : m_Textures)
        if (ProceduralTexture* texture = dynamic_cast<ProceduralTexture*>(Object::IDToPointer(id)))
            texture->ForgetOwnerMaterial(this);
    m_TextureObjects.clear();
    Material::CleanupBeforeDelete();
}
