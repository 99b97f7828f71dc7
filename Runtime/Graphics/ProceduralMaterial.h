#pragma once
// A material whose textures are the outputs of a procedural graph of a package asset. It
// owns its inputs and its output textures; the procedural-material system generates the
// outputs on its worker once the material has been packed into a kit generator.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/Graphics/ProceduralMaterialTypes.h"
#include "Runtime/Shaders/Material.h"

class ProceduralTexture;
class SubstanceArchive;
class Texture2D;
class Mutex;
struct PackedSubstance;
struct ptkGeneratorHandle;

// One image input's resolved texture and the buffers the worker fills for the kit.
struct ImageInputRecord
{
    Texture2D* texture = nullptr;
    std::vector<uint8_t>* image = nullptr; // RGBA8 pixels handed to the generator
    void* heapBuffer = nullptr;            // ordinary heap
    void* substanceBuffer = nullptr;       // memory label "Substance"
};

// Guards the inputs of every procedural material.
Mutex& ProceduralMaterialInputsLock();

class ProceduralMaterial : public Material
{
    REGISTER_DERIVED_CLASS(ProceduralMaterial, Material)
public:
    explicit ProceduralMaterial(MemoryLabel label);
    ~ProceduralMaterial() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;

    void ResolveReferences();
    void LinkAlphaSources();
    // A new per-renderer copy sharing this material's outputs until its textures are rebuilt.
    ProceduralMaterial* CreateInstance() const;
    void CloneTextures();
    void RebuildTextures();
    ptkGeneratorHandle* GetGeneratorHandle() const;
    void ReleasePackedData();

    // Inputs: validation against kind and range, and the hand-over to the system by name.
    void SetInputValue(const std::string& name, const SubstanceValue& value);
    void QueueInputByName(const std::string& name, const SubstanceValue& value);
    void UpdateAnimation(float time);

    // Fields, for the system, packing, the worker and tests.
    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint32_t flag) { m_Flags |= flag; }
    void ClearFlag(uint32_t flag) { m_Flags &= ~flag; }
    int32_t GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int32_t behavior) { m_LoadingBehavior = behavior; }
    int32_t GetLoadGenerationStamp() const { return m_LoadGenerationStamp; }
    PackedSubstance* GetPackedData() const { return m_PackedData; }
    void SetPackedData(PackedSubstance* packed) { m_PackedData = packed; }
    SubstanceArchive* GetPackage() const { return m_Package; }
    InstanceID GetPackageReference() const { return m_SubstancePackage; }
    void SetPackageReference(InstanceID package) { m_SubstancePackage = package; }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    void SetSize(int32_t width, int32_t height)
    {
        m_Width = width;
        m_Height = height;
    }
    bool GetGenerateMipmaps() const { return m_GenerateMipmaps; }
    void SetGenerateMipmaps(bool generate) { m_GenerateMipmaps = generate; }
    const std::vector<InstanceID>& GetTextureReferences() const { return m_Textures; }
    std::vector<InstanceID>& GetWritableTextureReferences() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetTextureObjects() const { return m_TextureObjects; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    const std::vector<SubstanceInput>& GetInputs() const { return m_Inputs; }
    const std::vector<ImageInputRecord>& GetImageInputs() const { return m_ImageInputs; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t rate) { m_AnimationUpdateRate = rate; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }
    void SetLastAnimationTime(float time) { m_LastAnimationTime = time; }
    const Hash128& GetHash() const { return m_Hash; }

    // The stored layout; instantiated for the six passes.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    Material* CreateRendererInstanceObject() const override;

private:
    int32_t m_UnreadFirst;   // 0, read by nothing
    int32_t m_UnreadSecond;  // 4, read by nothing
    InstanceID m_SubstancePackage;
    SubstanceArchive* m_Package;
    PackedSubstance* m_PackedData;
    std::string m_PrototypeName;
    int32_t m_Width;
    int32_t m_Height;
    bool m_GenerateMipmaps;
    std::vector<InstanceID> m_Textures;
    std::vector<ProceduralTexture*> m_TextureObjects;
    std::vector<SubstanceInput> m_Inputs;
    Hash128 m_Hash;
    std::vector<ImageInputRecord> m_ImageInputs;
    int32_t m_AnimationUpdateRate;
    float m_LastAnimationTime;
    uint32_t m_Flags;
    int32_t m_LoadingBehavior;
    int32_t m_LoadGenerationStamp;
};

// Allocates, registers, resets and runs the after-load of a new procedural material.
ProceduralMaterial* CreateProceduralMaterial(AfterLoadMode mode, MemoryLabel label);
// The live procedural material of an instance ID (loaded when stored), or null.
ProceduralMaterial* ResolveProceduralMaterial(InstanceID instanceID);
// Instance IDs of every live procedural material, ascending: the class is not registered,
// so the object table cannot answer by class.
void FindLiveProceduralMaterials(std::vector<InstanceID>& instanceIDs);
