#include "Runtime/Shaders/Material.h"
#include <algorithm>
#include <set>
#include <string>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ColorSpaceGeneration.h"
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TexEnv.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Material, &Material::InitializeClass, nullptr, &Material::CleanupClass)

namespace
{
constexpr int kHiddenMaterialFlags = 61;

// The hidden materials by instance ID: a destroyed one is made again on the next request.
InstanceID gDefaultMaterial = 0;
InstanceID gBlankMaterial = 0;

// The sentinel of the list of materials with pass caches.
MaterialCacheListLink* gPassCacheList = nullptr;

// The hidden materials are made on first use and belong to the engine. The player's clean-up
// deletes every object before this runs; a program that ends without it (the test programs)
// still destroys them here, before the object tables go.
void DestroyHiddenMaterials(void*)
{
    for (InstanceID* id : {&gDefaultMaterial, &gBlankMaterial})
    {
        if (Object* material = Object::IDToPointer(*id))
            DestroySingleObject(material);
        *id = 0;
    }
}

StaticInitCleanupRegistration s_HiddenMaterialsCleanup(nullptr, &DestroyHiddenMaterials, 100);

ColorRGBAf ToSheetColor(const Veltrace::PropertySheet& sheet, int32_t name, const ColorRGBAf& color)
{
    // The colour space first: in gamma space no property needs the name lookup.
    if (!IsLinearColorSpaceActive() || !sheet.IsColorSpaceProperty(name))
        return color;
    return GammaToLinearSpace(color);
}

float ToSheetFloat(const Veltrace::PropertySheet& sheet, int32_t name, float value)
{
    return IsLinearColorSpaceActive() && sheet.IsColorSpaceProperty(name) ? GammaToLinearSpace(value) : value;
}

float& Component(ColorRGBAf& color, int component)
{
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    return *channels[component];
}

// Released with the label the sheets are made under.
void ReleaseSheet(Veltrace::PropertySheet*& sheet)
{
    if (sheet != nullptr)
        sheet->Release(kMemShader);
    sheet = nullptr;
}

// The material's keywords ORed into the global set for one pass; the four words come back
// when the scope ends, also through an exception.
class KeywordMergeScope
{
public:
    KeywordMergeScope(GlobalShaderState& state, const ShaderKeywordSet& keywords) : m_State(state)
    {
        m_Saved = state.keywords;
        const int words = std::min(GetShaderKeywordWordsInUse(), 4);
        for (int i = 0; i < words; ++i)
            state.keywords.bits[i] |= keywords.bits[i];
    }
    ~KeywordMergeScope() { m_State.keywords = m_Saved; }
    KeywordMergeScope(const KeywordMergeScope&) = delete;
    KeywordMergeScope& operator=(const KeywordMergeScope&) = delete;

private:
    GlobalShaderState& m_State;
    ShaderKeywordSet m_Saved;
};

void CountPass()
{
    if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
        device->GetFrameStats().IncrementPassCount();
}

Material* ResolveMaterial(InstanceID id)
{
    return id != 0 ? PPtr<Material>(id).Get() : nullptr;
}
} // namespace

Material::Material(MemoryLabel label)
    : NamedObject(label), m_PropertySheet(nullptr), m_PassCacheDirty(false), m_CustomRenderQueue(-1), m_Owner(0),
      m_ShadowCasterHash(0), m_StateHash(0), m_LightmapFlags(5), m_HashesDirty(false)
{
    m_CacheListLink.material = this;
}

Material::~Material()
{
    ForgetResolvedShader();
    ReleasePassCaches();
    ReleasePropertySheet();
}

void Material::InitializeClass()
{
    if (gPassCacheList == nullptr)
    {
        gPassCacheList = new MaterialCacheListLink;
        gPassCacheList->previous = gPassCacheList->next = gPassCacheList;
    }
}

void Material::CleanupClass()
{
    gDefaultMaterial = 0;
    gBlankMaterial = 0;
    delete gPassCacheList;
    gPassCacheList = nullptr;
}

void Material::CleanupBeforeDelete()
{
    if (m_PropertySheet != nullptr)
        m_PropertySheet->DetachTexEnvs();
    UnlinkFromPassCacheList();
    // Here, on the main thread: a batched delete runs the destructor on its worker, where
    // editing the live shader's event list would race the main thread's materials.
    ForgetResolvedShader();
    Super::CleanupBeforeDelete();
}

void Material::UnlinkFromPassCacheList()
{
    if (m_CacheListLink.next == nullptr)
        return;
    m_CacheListLink.previous->next = m_CacheListLink.next;
    m_CacheListLink.next->previous = m_CacheListLink.previous;
    m_CacheListLink.previous = m_CacheListLink.next = nullptr;
}

void Material::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    ParseShaderKeywordList(m_ShaderKeywords.c_str(), m_KeywordSet);
    ReleasePropertySheet();
    m_PassCacheDirty = true;
    // A shader loading in the same batch does not resolve yet: a sheet built now would be the
    // error shader's, without this material's colours, and stay so once the shader is loaded.
    // It is built when the material is first used instead.
    if (m_Shader.GetInstanceID() != 0 && ResolveShader() == nullptr)
        return;
    BuildProperties();
}

void Material::Reset()
{
    Super::Reset();
    ResetWithShader(ResolveShader());
}

size_t Material::GetMemoryUsage() const
{
    size_t usage = Super::GetMemoryUsage();
    if (m_PropertySheet != nullptr)
        usage += size_t(m_PropertySheet->GetMemoryUsage());
    return usage;
}

Material* Material::CreateMaterial(Shader& shader, int hideFlags)
{
    Material* material = NewMaterialObject(AfterLoadMode::CreatedFromCode);
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = PPtr<Shader>(&shader);
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, int hideFlags)
{
    Material* material = NewMaterialObject(AfterLoadMode::CreatedFromCode);
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->AddMissingSavedProperties(source);
    material->BuildProperties();
    return material;
}

void Material::AddMissingSavedProperties(const Material& source)
{
    m_SavedProperties.m_TexEnvs.insert(source.m_SavedProperties.m_TexEnvs.begin(),
                                       source.m_SavedProperties.m_TexEnvs.end());
    m_SavedProperties.m_Floats.insert(source.m_SavedProperties.m_Floats.begin(),
                                      source.m_SavedProperties.m_Floats.end());
    m_SavedProperties.m_Colors.insert(source.m_SavedProperties.m_Colors.begin(),
                                      source.m_SavedProperties.m_Colors.end());
}

Shader* Material::ResolveShader() const
{
    const InstanceID id = m_Shader.GetInstanceID();
    if (m_ResolvedShader != nullptr && m_ResolvedShaderID == id)
        return m_ResolvedShader;
    Shader* shader = m_Shader.Get();
    if (shader != m_ResolvedShader)
    {
        ForgetResolvedShader();
        if (shader != nullptr)
            shader->AddEvent(&Material::OnResolvedShaderEvent, const_cast<Material*>(this));
    }
    m_ResolvedShader = shader;
    m_ResolvedShaderID = id;
    return shader;
}

void Material::ForgetResolvedShader() const
{
    if (m_ResolvedShader != nullptr)
        m_ResolvedShader->RemoveEvent(&Material::OnResolvedShaderEvent, const_cast<Material*>(this));
    m_ResolvedShader = nullptr;
    m_ResolvedShaderID = 0;
}

void Material::OnResolvedShaderEvent(void* userData, Object*, ObjectEventKind kind)
{
    // The shader frees its event list itself.
    if (kind == kObjectEventWillDestroy)
    {
        Material* material = static_cast<Material*>(userData);
        material->m_ResolvedShader = nullptr;
        material->m_ResolvedShaderID = 0;
        // A shader loaded later under the same ID is another object.
        material->m_PropertySlots.Forget();
    }
}

Shader* Material::GetShader() const
{
    Shader* shader = ResolveShader();
    return shader != nullptr ? shader : Shader::GetErrorShader();
}

Shader* Material::GetShaderForSheet() const
{
    Shader* shader = GetShader();
    return shader != nullptr && shader->GetParsedForm() != nullptr ? shader : nullptr;
}

void Material::SetShader(Shader* shader)
{
    if (shader == nullptr)
    {
        m_Shader = PPtr<Shader>();
        return;
    }
    m_Shader = PPtr<Shader>(shader);
    BuildProperties();
    ReleasePassCaches();
}

int Material::GetActualRenderQueue() const
{
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    Shader* shader = GetShaderForSheet();
    return shader != nullptr ? shader->GetParsedForm()->renderQueue : Veltrace::ParsedShader().renderQueue;
}

int Material::GetPassCount() const
{
    Shader* shader = GetShaderForSheet();
    if (shader == nullptr || shader->GetParsedForm()->subShaders.empty())
        return 0;
    return int(shader->GetParsedForm()->GetActiveSubShader().passes.size());
}

int Material::GetTag(int tagName) const
{
    auto found = m_TagMap.find(tagName);
    return found != m_TagMap.end() ? found->second : -1;
}

void Material::ReleasePropertySheet()
{
    m_PropertySlots.Forget();
    ReleaseSheet(m_PropertySheet);
}

void Material::AdoptPropertySheetCopy(const Veltrace::PropertySheet& source)
{
    ReleasePropertySheet();
    m_PropertySheet = ORVEX_NEW(Veltrace::PropertySheet, kMemShader)(source);
    m_PropertySheet->SetOwner(this);
}

void Material::BuildProperties()
{
    ReleasePropertySheet();
    Shader* shader = GetShaderForSheet();
    if (shader == nullptr)
        return;
    m_PropertySheet = shader->CreatePropertySheet();
    m_PropertySheet->SetOwner(this);
    AddShaderDefaults();
    ApplySavedProperties();
    UpdateHashes();
}

void Material::AddShaderDefaults()
{
    Shader* shader = GetShaderForSheet();
    const Veltrace::PropertySheet* defaults = shader != nullptr ? shader->GetParsedForm()->propertyDefaults : nullptr;
    if (defaults == nullptr)
        return;
    for (const auto& item : defaults->GetFloats())
        m_SavedProperties.m_Floats.emplace(item.first, item.second);
    // A texture property's scale-and-offset, texel-size and decode vectors are never saved.
    std::set<const Vector4f*> companions;
    for (const auto& item : defaults->GetTexEnvs())
        companions.insert({item.second.st, item.second.texelSize, item.second.hdr});
    for (const auto& item : defaults->GetVectors())
        if (companions.count(&item.second) == 0)
            m_SavedProperties.m_Colors.emplace(
                item.first, ColorRGBAf(item.second.x, item.second.y, item.second.z, item.second.w));
    for (const auto& item : defaults->GetTexEnvs())
    {
        if (m_SavedProperties.m_TexEnvs.count(item.first) != 0 || item.second.texEnv == nullptr)
            continue;
        OrvexTexEnv saved;
        saved.m_Scale = Vector2f(item.second.texEnv->scale[0], item.second.texEnv->scale[1]);
        saved.m_Offset = Vector2f(item.second.texEnv->offset[0], item.second.texEnv->offset[1]);
        m_SavedProperties.m_TexEnvs.emplace(item.first, saved);
    }
}

void Material::ApplySavedProperties()
{
    Veltrace::PropertySheet& sheet = *m_PropertySheet;
    for (const auto& item : sheet.GetFloats())
    {
        auto saved = m_SavedProperties.m_Floats.find(item.first);
        if (saved != m_SavedProperties.m_Floats.end())
            sheet.SetFloat(item.first, ToSheetFloat(sheet, item.first, saved->second));
    }
    for (const auto& item : sheet.GetVectors())
    {
        auto saved = m_SavedProperties.m_Colors.find(item.first);
        if (saved == m_SavedProperties.m_Colors.end())
            continue;
        const ColorRGBAf value = ToSheetColor(sheet, item.first, saved->second);
        sheet.SetVector(item.first, value.r, value.g, value.b, value.a);
    }
    for (const auto& item : sheet.GetTexEnvs())
    {
        auto saved = m_SavedProperties.m_TexEnvs.find(item.first);
        if (saved == m_SavedProperties.m_TexEnvs.end())
            continue;
        const OrvexTexEnv& env = saved->second;
        sheet.SetTextureWithScaleOffset(item.first, GetTexEnvTextureForTexture(env.m_Texture.Get()), env.m_Scale.x,
                                        env.m_Scale.y, env.m_Offset.x, env.m_Offset.y);
    }
}

void Material::ResetWithShader(Shader* shader)
{
    m_CustomRenderQueue = -1;
    ReleasePropertySheet();
    m_PassCacheDirty = true;
    m_PropertySlots.Forget();
    m_SavedProperties.Clear();
    if (shader != nullptr)
        m_Shader = PPtr<Shader>(shader);
    else
    {
        m_Shader = PPtr<Shader>();
        if (Shader::GetErrorShader() == nullptr)
            return;
    }
    ParseShaderKeywordList(m_ShaderKeywords.c_str(), m_KeywordSet);
    BuildProperties();
}

void Material::ReleaseProperties()
{
    ReleasePropertySheet();
    m_PassCacheDirty = true;
}

void Material::UpdateHashes()
{
    m_ShadowCasterHash = 0;
    m_StateHash = 0;
    m_HashesDirty = false;
    Shader* shader = ResolveShader();
    if (shader == nullptr || m_PropertySheet == nullptr || shader->GetParsedForm() == nullptr)
        return;
    Veltrace::ParsedShader& parsed = *shader->GetParsedForm();
    GlobalShaderState& global = GetGlobalShaderState();
    if (Veltrace::Pass* caster = shader->GetShaderWideShadowCasterPass())
        m_ShadowCasterHash = caster->ComputeProgramHash(m_KeywordSet, m_PropertySheet, global, shader);
    m_StateHash = ComputePropertyHash(parsed.stateAffectingProperties, m_PropertySheet, global);
    parsed.PrepareStates(m_StateHash, m_PropertySheet, global);
}

void Material::EnsurePropertiesAndHashes()
{
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (m_HashesDirty)
        UpdateHashes();
}

bool Material::AffectsStateHashes(const Shader& shader, int32_t name)
{
    if (const Veltrace::Pass* caster = shader.GetShaderWideShadowCasterPass())
        if (std::binary_search(caster->statePropertyNames.begin(), caster->statePropertyNames.end(), name))
            return true;
    const std::vector<int32_t>& stateNames = shader.GetParsedForm()->stateAffectingProperties;
    return std::find(stateNames.begin(), stateNames.end(), name) != stateNames.end();
}

void Material::NotifyPropertyChanged(int32_t name)
{
    Shader* shader = ResolveShader();
    if (shader == nullptr || m_PropertySheet == nullptr || shader->GetParsedForm() == nullptr)
        return;
    if (AffectsStateHashes(*shader, name))
        m_HashesDirty = true;
}

void Material::ReleasePassCaches()
{
    for (MaterialPassCache& cache : m_PassCaches)
    {
        for (ThreadSharedObject* entry : cache.entries)
            if (entry != nullptr)
                entry->Unref();
        if (cache.shared != nullptr)
            cache.shared->Unref();
    }
    m_PassCaches.clear();
    m_PassCacheDirty = false;
}

void Material::ReleaseAllPassCaches()
{
    if (gPassCacheList == nullptr)
        return;
    MaterialCacheListLink* head = gPassCacheList;
    while (head->next != head)
    {
        Material* material = head->next->material;
        material->ReleasePassCaches();
        material->UnlinkFromPassCacheList();
    }
}

void Material::SetAllHashesDirty()
{
    dynamic_array<Object*> materials(kMemTempAlloc);
    Object::FindObjectsOfType(kClassID, &materials, false);
    for (Object* object : materials)
        static_cast<Material*>(object)->m_HashesDirty = true;
}

uint32_t Material::ComputeCRC() const
{
    uint32_t crc = CRC32Begin();
    const InstanceID shader = m_Shader.GetInstanceID();
    crc = CRC32Update(crc, &shader, sizeof(shader));
    crc = CRC32Update(crc, m_KeywordSet.bits, sizeof(m_KeywordSet.bits));
    for (const auto& item : m_SavedProperties.m_TexEnvs)
    {
        const InstanceID texture = item.second.m_Texture.GetInstanceID();
        crc = CRC32Update(crc, &item.first, 4);
        crc = CRC32Update(crc, &item.second.m_Scale, 8);
        crc = CRC32Update(crc, &item.second.m_Offset, 8);
        crc = CRC32Update(crc, &texture, 4);
    }
    for (const auto& item : m_SavedProperties.m_Floats)
    {
        crc = CRC32Update(crc, &item.first, 4);
        crc = CRC32Update(crc, &item.second, 4);
    }
    for (const auto& item : m_SavedProperties.m_Colors)
    {
        crc = CRC32Update(crc, &item.first, 4);
        crc = CRC32Update(crc, &item.second, 16);
    }
    return CRC32Finish(crc);
}

void Material::CollectReferences(GenerateIDFunctor& collector)
{
    collector.GenerateInstanceID(m_Shader.GetInstanceID(), kStrongPPtrMask);
    for (const auto& item : m_SavedProperties.m_TexEnvs)
        collector.GenerateInstanceID(item.second.m_Texture.GetInstanceID(), kStrongPPtrMask);
}

const ChannelAssigns* Material::SetPass(int passIndex, GlobalShaderState& state, int subShaderIndex)
{
    KeywordMergeScope keywords(state, m_KeywordSet);
    Shader* shader = GetShader();
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (m_HashesDirty)
        UpdateHashes();
    if (m_PassCacheDirty)
        ReleasePassCaches();
    CountPass();
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (shader == nullptr)
        return nullptr;
    return shader->ApplyPass(subShaderIndex, passIndex, m_StateHash, m_PropertySheet, state);
}

const ChannelAssigns* Material::SetPassWithShader(int passIndex, Shader* shader, GlobalShaderState& state,
                                                  int subShaderIndex)
{
    if (shader == nullptr || shader == ResolveShader())
        return SetPass(passIndex, state, subShaderIndex);
    KeywordMergeScope keywords(state, m_KeywordSet);
    if (m_HashesDirty)
        UpdateHashes();
    if (m_PropertySheet == nullptr)
        BuildProperties();
    return shader->ApplyPass(subShaderIndex, passIndex, m_StateHash, m_PropertySheet, state);
}

const ChannelAssigns* Material::SetShadowCasterPass(int subShaderIndex, GlobalShaderState& state)
{
    KeywordMergeScope keywords(state, m_KeywordSet);
    Shader* shader = GetShader();
    int passIndex = 0;
    Veltrace::Pass* pass = shader != nullptr ? shader->GetShadowCasterPass(subShaderIndex, passIndex) : nullptr;
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (m_HashesDirty)
        UpdateHashes();
    CountPass();
    // Shadow rendering asks only for subshaders that cast shadows; without a pass nothing is drawn.
    if (pass == nullptr)
        return nullptr;
    return pass->ApplyPass(m_StateHash, m_PropertySheet, state, shader, passIndex);
}

const ChannelAssigns* Material::SetShadowCasterPassWithShader(Shader* shader, GlobalShaderState& state,
                                                              int subShaderIndex)
{
    if (shader == nullptr || shader == ResolveShader())
        return SetShadowCasterPass(subShaderIndex, state);
    CountPass();
    KeywordMergeScope keywords(state, m_KeywordSet);
    if (m_HashesDirty)
        UpdateHashes();
    int passIndex = 0;
    Veltrace::Pass* pass = shader->GetShadowCasterPass(subShaderIndex, passIndex);
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (pass == nullptr)
        return nullptr;
    return pass->ApplyPass(m_StateHash, m_PropertySheet, state, shader, passIndex);
}

void Material::SetColorChannels(int32_t name, float r, float g, float b, float a)
{
    // Scripts animate colours every frame: a repeated write goes straight to the places the
    // first one found, with the same effects as the full path. Everything that calls out is
    // in functions of its own, so this path saves no registers.
    MaterialColorSlot* slot = m_PropertySlots.FindColor(name, ColorSlotKey());
    if (slot == nullptr)
        return SetColorThroughSheet(name, ColorRGBAf(r, g, b, a));
    if (slot->saved != nullptr)
        *slot->saved = ColorRGBAf(r, g, b, a);
    m_PassCacheDirty = true;
    if (slot->affectsState)
        m_HashesDirty = true;
    if (slot->toLinear)
        return WriteLinearColor(*slot->sheet, ColorRGBAf(r, g, b, a));
    *slot->sheet = Vector4f(r, g, b, a);
}

void Material::WriteLinearColor(Vector4f& sheet, const ColorRGBAf& color)
{
    const ColorRGBAf value = GammaToLinearSpace(color);
    sheet = Vector4f(value.r, value.g, value.b, value.a);
}

void Material::SetColorThroughSheet(int32_t name, const ColorRGBAf& color)
{
    // Built first: building adds the shader's defaults to the saved properties, which a
    // value set before would not reach, and the file would keep the default.
    if (m_PropertySheet == nullptr)
        BuildProperties();
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    m_PassCacheDirty = true;
    if (m_PropertySheet != nullptr)
    {
        const ColorRGBAf value = ToSheetColor(*m_PropertySheet, name, color);
        m_PropertySheet->SetVector(name, value.r, value.g, value.b, value.a);
    }
    NotifyPropertyChanged(name);
    RememberColorSlot(name);
}

MaterialSlotKey Material::ColorSlotKey() const
{
    return MaterialSlotKey{m_Shader.GetInstanceID(), Shader::GetFormGeneration(), GetColorSpaceGeneration()};
}

void Material::RememberColorSlot(int32_t name)
{
    Shader* shader = ResolveShader();
    if (shader == nullptr || shader->GetParsedForm() == nullptr || m_PropertySheet == nullptr)
        return;
    // Taken before the colour space is asked: a change in between leaves the slot unusable.
    const MaterialSlotKey key = ColorSlotKey();
    MaterialColorSlot slot;
    slot.name = name;
    slot.sheet = m_PropertySheet->FindVectorSlot(name);
    if (slot.sheet == nullptr)
        return;
    auto saved = m_SavedProperties.m_Colors.find(name);
    slot.saved = saved != m_SavedProperties.m_Colors.end() ? &saved->second : nullptr;
    slot.toLinear = m_PropertySheet->IsColorSpaceProperty(name) && IsLinearColorSpaceActive();
    slot.affectsState = AffectsStateHashes(*shader, name);
    m_PropertySlots.AddColor(slot, key);
}

void Material::SetColorComponent(int32_t name, int component, float value)
{
    // Only the four channels exist; any other index would write outside the colour.
    if (component < 0 || component > 3)
        return;
    if (m_PropertySheet == nullptr)
        BuildProperties();
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        Component(saved->second, component) = value;
    m_PassCacheDirty = true;
    if (m_PropertySheet != nullptr)
        m_PropertySheet->SetVectorComponent(name, component,
                                            component < 3 ? ToSheetFloat(*m_PropertySheet, name, value) : value);
    NotifyPropertyChanged(name);
}

void Material::SetFloat(int32_t name, float value)
{
    if (m_PropertySheet == nullptr)
        BuildProperties();
    auto saved = m_SavedProperties.m_Floats.find(name);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    m_PassCacheDirty = true;
    if (m_PropertySheet != nullptr)
        m_PropertySheet->SetFloat(name, ToSheetFloat(*m_PropertySheet, name, value));
    NotifyPropertyChanged(name);
}

void Material::SetTexture(int32_t name, Texture* texture)
{
    Shader* shader = ResolveShader();
    const bool parsed = shader != nullptr && shader->GetParsedForm() != nullptr;
    if (parsed && m_PropertySheet == nullptr)
        BuildProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = PPtr<Texture>(texture);
    if (parsed)
    {
        m_PassCacheDirty = true;
        if (m_PropertySheet != nullptr)
            m_PropertySheet->SetTexture(name, GetTexEnvTextureForTexture(texture));
    }
    NotifyPropertyChanged(name);
}

void Material::SetTextureOffset(int32_t name, const Vector2f& offset)
{
    if (m_PropertySheet == nullptr)
        BuildProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    m_PassCacheDirty = true;
    if (m_PropertySheet != nullptr)
        m_PropertySheet->SetTextureOffset(name, offset.x, offset.y);
    NotifyPropertyChanged(name);
}

void Material::SetTextureScale(int32_t name, const Vector2f& scale)
{
    if (m_PropertySheet == nullptr)
        BuildProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    m_PassCacheDirty = true;
    if (m_PropertySheet != nullptr)
        m_PropertySheet->SetTextureScale(name, scale.x, scale.y);
    NotifyPropertyChanged(name);
}

void Material::SetTextureEnvComponent(int32_t name, int component, float value)
{
    // Scale x, scale y, offset x, offset y; nothing else is addressable.
    if (component < 0 || component > 3)
        return;
    if (m_PropertySheet == nullptr)
        BuildProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        float* fields[] = {&saved->second.m_Scale.x, &saved->second.m_Scale.y, &saved->second.m_Offset.x,
                           &saved->second.m_Offset.y};
        *fields[component] = value;
    }
    m_PassCacheDirty = true;
    if (m_PropertySheet != nullptr)
        m_PropertySheet->SetTextureScaleOffsetComponent(name, component, value);
    NotifyPropertyChanged(name);
}

ColorRGBAf Material::GetColor(int32_t name)
{
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (m_PropertySheet == nullptr)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    auto found = m_PropertySheet->GetVectors().find(name);
    if (found == m_PropertySheet->GetVectors().end())
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector4f& v = found->second;
    if (IsLinearColorSpaceActive() && m_PropertySheet->IsColorSpaceProperty(name))
        return ColorRGBAf(LinearToGammaSpace(v.x), LinearToGammaSpace(v.y), LinearToGammaSpace(v.z), v.w);
    return ColorRGBAf(v.x, v.y, v.z, v.w);
}

float Material::GetFloat(int32_t name)
{
    if (m_PropertySheet == nullptr)
        BuildProperties();
    if (m_PropertySheet == nullptr)
        return 0.0f;
    auto found = m_PropertySheet->GetFloats().find(name);
    if (found == m_PropertySheet->GetFloats().end())
        return 0.0f;
    if (IsLinearColorSpaceActive() && m_PropertySheet->IsColorSpaceProperty(name))
        return LinearToGammaSpace(found->second);
    return found->second;
}

Texture* Material::GetTexture(int32_t name) const
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Texture.Get() : nullptr;
}

bool Material::HasProperty(int32_t name)
{
    if (m_PropertySheet == nullptr)
        BuildProperties();
    return m_PropertySheet != nullptr && m_PropertySheet->HasProperty(name);
}

void Material::CopyPropertiesFromMaterial(Material& other)
{
    if (&other == this)
        return;
    m_SavedProperties = other.m_SavedProperties;
    if (other.m_PropertySheet == nullptr)
        other.BuildProperties();
    if (other.m_PropertySheet != nullptr)
        AdoptPropertySheetCopy(*other.m_PropertySheet);
    else
        ReleasePropertySheet();
    m_PassCacheDirty = true;
    m_HashesDirty = true;
}

void Material::EnableKeyword(const char* keyword)
{
    const int index = GetShaderKeywordIndex(keyword);
    if (index < 0 || m_KeywordSet.IsEnabled(index))
        return;
    m_KeywordSet.Enable(index);
    ShaderKeywordSetToString(m_KeywordSet, m_ShaderKeywords);
    m_HashesDirty = true;
}

void Material::GetShaderKeywords(std::vector<std::string>& names) const
{
    ShaderKeywordSetToNames(m_KeywordSet, names);
}

void Material::SetShaderKeywordsString(const std::string& keywords)
{
    m_ShaderKeywords = keywords;
    ParseShaderKeywordList(m_ShaderKeywords.c_str(), m_KeywordSet);
    m_HashesDirty = true;
}

Material* Material::CreateRendererInstanceObject() const
{
    return NewMaterialObject(AfterLoadMode::CreatedFromCode);
}

Material* Material::GetInstantiatedMaterial(Material* source, Object* renderer, bool quiet)
{
    if (source == nullptr)
        source = GetDefaultMaterial();
    if (source == nullptr)
        return nullptr;
    const InstanceID rendererID = renderer != nullptr ? renderer->GetInstanceID() : 0;
    if (source->m_Owner == rendererID)
        return source;
    if (!quiet && !IsPlaying())
        ErrorStringObject("Instantiating material due to calling renderer.material during edit mode. This will leak "
                          "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                          renderer);
    if (source->m_PropertySheet == nullptr)
        source->BuildProperties();

    Material* instance = source->CreateRendererInstanceObject();
    instance->SetName((std::string(source->GetName()) + " (Instance)").c_str());
    instance->m_Shader = source->m_Shader;
    instance->m_Owner = rendererID;
    if (source->m_PropertySheet != nullptr)
        instance->AdoptPropertySheetCopy(*source->m_PropertySheet);
    else
        instance->ReleasePropertySheet();
    instance->m_CustomRenderQueue = source->m_CustomRenderQueue;
    if (instance != source)
        instance->m_SavedProperties = source->m_SavedProperties;
    instance->m_ShaderKeywords = source->m_ShaderKeywords;
    instance->m_KeywordSet = source->m_KeywordSet;
    instance->m_ShadowCasterHash = source->m_ShadowCasterHash;
    instance->m_StateHash = source->m_StateHash;
    instance->m_HashesDirty = source->m_HashesDirty;
    return instance;
}

Material* NewMaterialObject(AfterLoadMode mode)
{
    Material* material = static_cast<Material*>(ConstructObject<Material>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(material);
    UnlockObjectCreation();
    material->Reset();
    material->AfterLoad(mode);
    return material;
}

Material* GetDefaultMaterial()
{
    if (Material* existing = ResolveMaterial(gDefaultMaterial))
        return existing;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Standard") : nullptr;
    if (shader == nullptr)
        shader = Shader::GetErrorShader();
    Material* material = nullptr;
    if (shader != nullptr)
        material = Material::CreateMaterial(*shader, kHiddenMaterialFlags);
    else
    {
        // Without any shader the default is as blank as the blank material.
        material = NewMaterialObject(AfterLoadMode::CreatedFromCode);
        material->SetHideFlags(kHiddenMaterialFlags);
    }
    gDefaultMaterial = material->GetInstanceID();
    return material;
}

Material* GetBlankMaterial()
{
    if (Material* existing = ResolveMaterial(gBlankMaterial))
        return existing;
    Material* material = NewMaterialObject(AfterLoadMode::CreatedFromCode);
    material->SetHideFlags(kHiddenMaterialFlags);
    gBlankMaterial = material->GetInstanceID();
    return material;
}
