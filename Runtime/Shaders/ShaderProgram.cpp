#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderParseContext.h"

namespace Veltrace
{
namespace
{
constexpr int kMinimumBuckets = 32;

bool IsNullDevice()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    return device == nullptr || device->GetRenderer() == kGfxRendererNull;
}

int BitCount(uint32_t v)
{
    return __builtin_popcount(v);
}

ShaderKeywordSet EmptyKey()
{
    ShaderKeywordSet key;
    key.bits[0] = key.bits[1] = 0xFFFFFFFFu;
    return key;
}
} // namespace

SubProgram::SubProgram(const char* text, Shader* owner)
    : m_Parameters(new GpuProgramParameters()), m_Text(text != nullptr ? text : ""), m_Name(GetCurrentShaderName()),
      m_Owner(owner)
{
}

SubProgram::~SubProgram()
{
    if (m_GpuProgram != nullptr)
    {
        if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
            device->DestroyGpuProgram(m_GpuProgram);
        else
            delete m_GpuProgram;
    }
    delete m_Parameters;
}

void SubProgram::CreateGpuProgram()
{
    if (m_GpuProgram != nullptr)
        return;
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return;
    CreateGpuProgramOutput output;
    m_GpuProgram = device->CreateGpuProgram(m_Text.c_str(), output);
    if (m_GpuProgram != nullptr)
        device->SetGpuProgramName(m_GpuProgram, m_Name.c_str());
    if (output.GetParams() != nullptr && output.GetParams() != m_Parameters)
        *m_Parameters = *output.GetParams();
    if (output.GetChannelAssigns() != nullptr)
        m_Channels = *output.GetChannelAssigns();
    if (m_GpuProgram != nullptr)
    {
        m_Text.clear();
        m_Name.clear();
    }
    (void)m_Owner;
}

KeywordVariantCache::KeywordVariantCache()
{
    Clear();
}

uint32_t KeywordVariantCache::Hash(const ShaderKeywordSet& key)
{
    uint64_t x = uint64_t(key.bits[0]) | (uint64_t(key.bits[1]) << 32);
    x = x + (x << 12) + 0x7ED55D16ull;
    uint32_t h = uint32_t(x) ^ uint32_t(x >> 19) ^ 0xC761C23Cu;
    return h * 33u + 0x165667B1u;
}

bool KeywordVariantCache::Find(const ShaderKeywordSet& key, SubProgram** value) const
{
    const uint32_t mask = uint32_t(m_Buckets.size()) - 1;
    const ShaderKeywordSet empty = EmptyKey();
    uint32_t bucket = Hash(key) & mask;
    for (uint32_t n = 1; n <= mask + 1; ++n)
    {
        const Bucket& b = m_Buckets[bucket];
        if (b.key == key)
        {
            *value = b.value;
            return true;
        }
        if (b.key == empty)
            return false;
        bucket = (bucket + n) & mask;
    }
    return false;
}

void KeywordVariantCache::Rebuild(int bucketCount)
{
    std::vector<Bucket> old;
    old.swap(m_Buckets);
    m_Buckets.assign(size_t(bucketCount), Bucket{EmptyKey(), nullptr});
    m_Count = 0;
    const ShaderKeywordSet empty = EmptyKey();
    for (const Bucket& b : old)
        if (b.key != empty)
            Insert(b.key, b.value);
}

void KeywordVariantCache::Insert(const ShaderKeywordSet& key, SubProgram* value)
{
    if (m_Count + 1 > int(m_Buckets.size()) / 2)
    {
        int count = kMinimumBuckets;
        while (!(m_Count + 1 < count / 2))
            count *= 2;
        Rebuild(count);
    }
    const uint32_t mask = uint32_t(m_Buckets.size()) - 1;
    const ShaderKeywordSet empty = EmptyKey();
    uint32_t bucket = Hash(key) & mask;
    for (uint32_t n = 1;; ++n)
    {
        Bucket& b = m_Buckets[bucket];
        if (b.key == key)
        {
            b.value = value;
            return;
        }
        if (b.key == empty)
        {
            b.key = key;
            b.value = value;
            ++m_Count;
            return;
        }
        bucket = (bucket + n) & mask;
    }
}

void KeywordVariantCache::Clear()
{
    m_Buckets.assign(kMinimumBuckets, Bucket{EmptyKey(), nullptr});
    m_Count = 0;
}

Program::Program(int variantCount, int slot) : m_Slot(slot)
{
    m_Variants.reserve(size_t(variantCount > 0 ? variantCount : 0));
    m_KeywordSets.reserve(m_Variants.capacity());
}

Program::~Program()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    for (SubProgram* variant : m_Variants)
    {
        if (variant == nullptr)
            continue;
        if (device != nullptr)
            device->DestroySubProgram(variant);
        delete variant;
    }
}

void Program::AddSubProgram(SubProgram* variant)
{
    if (variant == nullptr)
        return;
    if (variant->GetGpuProgram() == nullptr || variant->GetGpuProgram()->IsSupported() || IsNullDevice())
    {
        m_Variants.push_back(variant);
        m_KeywordSets.push_back(variant->GetKeywords());
        return;
    }
    m_Unsupported.push_back(variant->GetKeywords());
    delete variant;
}

void Program::UpdateShadowVariantFlag()
{
    m_HasShadowVariants = false;
    for (const ShaderKeywordSet& set : m_KeywordSets)
        if (set.IsEnabled(kKeywordShadowsDepth) || set.IsEnabled(kKeywordShadowsScreen) ||
            set.IsEnabled(kKeywordShadowsCube))
            m_HasShadowVariants = true;
}

bool Program::IsUnsupported(const ShaderKeywordSet& set) const
{
    for (const ShaderKeywordSet& unsupported : m_Unsupported)
        if (unsupported == set)
            return true;
    return false;
}

void Program::AddUnsupportedKeywordSet(const ShaderKeywordSet& set)
{
    if (!IsUnsupported(set))
        m_Unsupported.push_back(set);
}

void Program::RemoveVariants(const std::vector<ShaderKeywordSet>& sets)
{
    m_Cache.Clear();
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    for (const ShaderKeywordSet& set : sets)
    {
        for (size_t i = 0; i < m_KeywordSets.size();)
        {
            if (m_KeywordSets[i] != set)
            {
                ++i;
                continue;
            }
            // The device deletes it after the commands that still use it.
            if (device != nullptr)
                device->DestroySubProgram(m_Variants[i]);
            delete m_Variants[i];
            m_Variants[i] = m_Variants.back();
            m_KeywordSets[i] = m_KeywordSets.back();
            m_Variants.pop_back();
            m_KeywordSets.pop_back();
        }
    }
}

int Program::FindBestVariant(const ShaderKeywordSet& wanted) const
{
    const int words = GetShaderKeywordWordsInUse();
    int best = -1;
    int bestScore = 0;
    for (size_t i = 0; i < m_KeywordSets.size(); ++i)
    {
        int both = 0;
        int unwanted = 0;
        for (int w = 0; w < words && w < 4; ++w)
        {
            both += BitCount(wanted.bits[w] & m_KeywordSets[i].bits[w]);
            unwanted += BitCount(m_KeywordSets[i].bits[w] & ~wanted.bits[w]);
        }
        const int score = both - 16 * unwanted;
        if ((best == -1 || score > bestScore) && !IsUnsupported(m_KeywordSets[i]))
        {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

SubProgram* Program::GetMatchingSubProgram(const ShaderKeywordSet& wanted, ShaderKeywordSet& chosen, int& result)
{
    result = kSubProgramOK;
    chosen = wanted;
    if (m_Variants.empty() && gpuProgramID == -1)
        return nullptr;
    SubProgram* cached = nullptr;
    if (m_Cache.Find(wanted, &cached))
    {
        if (cached != nullptr)
            chosen = cached->GetKeywords();
        return cached;
    }
    const int index = FindBestVariant(wanted);
    SubProgram* variant = index >= 0 ? m_Variants[size_t(index)] : nullptr;
    if (variant != nullptr)
    {
        chosen = variant->GetKeywords();
        variant->CreateGpuProgram();
        GpuProgram* gpu = variant->GetGpuProgram();
        if ((gpu == nullptr || !gpu->IsSupported()) && !IsNullDevice())
        {
            AddUnsupportedKeywordSet(wanted);
            AddUnsupportedKeywordSet(chosen);
            result = kSubProgramFailed;
            return variant;
        }
    }
    m_Cache.Insert(wanted, variant);
    return variant;
}
} // namespace Veltrace
