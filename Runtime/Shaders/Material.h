#pragma once
// A material: a shader bound to the values of its properties. The saved properties are
// what is stored and what scripts change; the property sheet is the run-time form the
// passes read, built lazily from the shader's defaults and the saved values (colour-space
// properties converted to the active colour space).
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Shaders/MaterialPropertySlots.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

class ChannelAssigns;
class GenerateIDFunctor;
class Shader;
class Texture;
class ThreadSharedObject;
struct GlobalShaderState;

// One saved texture property: scale, offset and the texture.
struct OrvexTexEnv
{
    Vector2f m_Scale = Vector2f(1.0f, 1.0f);
    Vector2f m_Offset = Vector2f(0.0f, 0.0f);
    PPtr<Texture> m_Texture;
};

// The stored values of a material, keyed by property name index (ordered by index in
// memory, written ordered by name text).
struct OrvexPropertySheet
{
    std::map<int32_t, OrvexTexEnv> m_TexEnvs;
    std::map<int32_t, float> m_Floats;
    std::map<int32_t, ColorRGBAf> m_Colors;

    void Clear()
    {
        m_TexEnvs.clear();
        m_Floats.clear();
        m_Colors.clear();
    }
};

// Device objects a pass keeps for one material. Nothing fills them yet; releasing them is
// what callers rely on.
class Material;

struct MaterialPassCache
{
    std::vector<ThreadSharedObject*> entries;
    ThreadSharedObject* shared = nullptr;
};

// Membership in the global list of materials with pass caches (circular, with a sentinel).
struct MaterialCacheListLink
{
    MaterialCacheListLink* previous = nullptr;
    MaterialCacheListLink* next = nullptr;
    Material* material = nullptr;
};

class Material : public NamedObject, public Veltrace::PropertySheetOwner
{
    REGISTER_DERIVED_CLASS(Material, NamedObject)
public:
    explicit Material(MemoryLabel label);
    ~Material() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    size_t GetMemoryUsage() const override;
    // The sheet's texture environments say their UV scale or mip bias changed.
    void SetPassCacheDirty() override { m_PassCacheDirty = true; }

    static void InitializeClass();
    static void CleanupClass();

    // Creation from code. The shader must not be null.
    static Material* CreateMaterial(Shader& shader, int hideFlags);
    static Material* CreateMaterialCopy(const Material& source, int hideFlags);

    // Shader and queue. GetShader falls back to the error shader.
    Shader* GetShader() const;
    PPtr<Shader> GetShaderPPtr() const { return m_Shader; }
    void SetShader(Shader* shader);
    int GetActualRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    int GetPassCount() const;
    // The tag value ID the material itself sets for the tag name ID, or -1.
    int GetTag(int tagName) const;
    const std::map<int32_t, int32_t>& GetTagMap() const { return m_TagMap; }
    uint32_t GetLightmapFlags() const { return m_LightmapFlags; }
    void SetLightmapFlags(uint32_t flags) { m_LightmapFlags = flags; }

    // Property sheet and hashes.
    void BuildProperties();
    void ResetWithShader(Shader* shader);
    void ReleaseProperties();
    void UpdateHashes();
    // The sheet built when missing and the hashes recomputed when dirty; an existing sheet is kept.
    void EnsurePropertiesAndHashes();
    void NotifyPropertyChanged(int32_t name);
    void ReleasePassCaches();
    static void ReleaseAllPassCaches();
    // Every material recomputes its hashes before its next pass (the shaders were parsed again).
    static void SetAllHashesDirty();
    uint32_t ComputeCRC() const;
    // Hands the shader and every saved texture to the functor (as strong references).
    void CollectReferences(GenerateIDFunctor& collector);

    // Applying passes; each answers the pass's channel assignments or null.
    const ChannelAssigns* SetPass(int passIndex, GlobalShaderState& state, int subShaderIndex = 0);
    const ChannelAssigns* SetPassWithShader(int passIndex, Shader* shader, GlobalShaderState& state,
                                            int subShaderIndex = 0);
    const ChannelAssigns* SetShadowCasterPass(int subShaderIndex, GlobalShaderState& state);
    const ChannelAssigns* SetShadowCasterPassWithShader(Shader* shader, GlobalShaderState& state,
                                                        int subShaderIndex = 0);

    // Property access: every write updates an existing saved entry, builds the sheet when
    // missing and writes the sheet.
    // The channels travel in registers: a colour built just before the call is not read back
    // from memory as one wide value while its narrower writes are still under way.
    void SetColor(int32_t name, const ColorRGBAf& color) { SetColorChannels(name, color.r, color.g, color.b, color.a); }
    void SetColorChannels(int32_t name, float r, float g, float b, float a);
    void SetColorComponent(int32_t name, int component, float value);
    void SetFloat(int32_t name, float value);
    void SetTexture(int32_t name, Texture* texture);
    void SetTextureOffset(int32_t name, const Vector2f& offset);
    void SetTextureScale(int32_t name, const Vector2f& scale);
    void SetTextureEnvComponent(int32_t name, int component, float value);
    ColorRGBAf GetColor(int32_t name);
    float GetFloat(int32_t name);
    Texture* GetTexture(int32_t name) const;
    bool HasProperty(int32_t name);

    void CopyPropertiesFromMaterial(Material& other);
    void EnableKeyword(const char* keyword);
    void GetShaderKeywords(std::vector<std::string>& names) const;
    const std::string& GetShaderKeywordsString() const { return m_ShaderKeywords; }
    // Replaces the keyword text and its set.
    void SetShaderKeywordsString(const std::string& keywords);
    const ShaderKeywordSet& GetKeywordSet() const { return m_KeywordSet; }

    // The renderer's own instance of the source (the default material for null).
    static Material* GetInstantiatedMaterial(Material* source, Object* renderer, bool quiet);
    InstanceID GetOwner() const { return m_Owner; }

    // What callers and tests observe.
    const OrvexPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    // Entries may be added or removed through the answer, so the material forgets where its
    // writes land; ask again after a write through the material before changing the maps.
    OrvexPropertySheet& GetWritableSavedProperties()
    {
        m_PropertySlots.Forget();
        return m_SavedProperties;
    }
    // Null until built.
    const Veltrace::PropertySheet* GetPropertySheet() const { return m_PropertySheet; }
    bool IsPassCacheDirty() const { return m_PassCacheDirty; }
    bool AreHashesDirty() const { return m_HashesDirty; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetStateHash() const { return m_StateHash; }

    // The stored layout (class version 6); instantiated for the six passes.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    // The object a renderer instance starts from; a procedural material makes its own clone.
    virtual Material* CreateRendererInstanceObject() const;

private:
    friend struct MaterialStoredLayout;

    void AddShaderDefaults();
    void AddMissingSavedProperties(const Material& source);
    void ApplySavedProperties();
    void ReleasePropertySheet();
    void AdoptPropertySheetCopy(const Veltrace::PropertySheet& source);
    // The shader with a parsed form for the sheet: the material's own, else the error shader.
    Shader* GetShaderForSheet() const;
    // m_Shader resolved (no fallback). The last answer is kept until the reference changes or
    // the shader is destroyed, so per-write checks do not search the object table.
    Shader* ResolveShader() const;
    void ForgetResolvedShader() const;
    static void OnResolvedShaderEvent(void* userData, Object* object, ObjectEventKind kind);
    void UnlinkFromPassCacheList();
    // Whether a write to the property changes the shader's state or shadow-caster hashes.
    static bool AffectsStateHashes(const Shader& shader, int32_t name);
    // SetColor without a remembered slot: the full write, which then remembers one.
    __attribute__((noinline)) void SetColorThroughSheet(int32_t name, const ColorRGBAf& color);
    __attribute__((noinline)) static void WriteLinearColor(Vector4f& sheet, const ColorRGBAf& color);
    // Keeps where SetColor wrote the name, when the sheet and the shader's form are there.
    void RememberColorSlot(int32_t name);
    // What the kept slots were made under; a slot is used only while it is unchanged.
    MaterialSlotKey ColorSlotKey() const;

    PPtr<Shader> m_Shader;
    Veltrace::PropertySheet* m_PropertySheet;
    bool m_PassCacheDirty;
    std::vector<MaterialPassCache> m_PassCaches;
    MaterialCacheListLink m_CacheListLink;
    int32_t m_CustomRenderQueue;
    InstanceID m_Owner;
    OrvexPropertySheet m_SavedProperties;
    std::string m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCasterHash;
    uint32_t m_StateHash;
    uint32_t m_LightmapFlags;
    bool m_HashesDirty;
    std::map<int32_t, int32_t> m_TagMap;
    mutable Shader* m_ResolvedShader = nullptr;
    mutable InstanceID m_ResolvedShaderID = 0;
    MaterialPropertySlots m_PropertySlots;
};

// Constructs a material with a run-time instance ID, then runs its Reset and AfterLoad.
Material* NewMaterialObject(AfterLoadMode mode);
// The hidden default material ("Standard", else the error shader).
Material* GetDefaultMaterial();
// The hidden material without a shader; it draws with the error shader.
Material* GetBlankMaterial();
