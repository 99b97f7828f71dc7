#pragma once
// A pass's GPU program of one slot as a family of keyword variants; the device program of a
// variant is made when it is first drawn.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/ShaderKeywords.h"

class GpuProgram;
class GpuProgramParameters;
class Shader;

namespace Veltrace
{
class SubProgram
{
public:
    SubProgram(const char* text, Shader* owner);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    // Makes the device program when there is none; a failure is tried again next time.
    void CreateGpuProgram();

    GpuProgramParameters& GetParameters() { return *m_Parameters; }
    ChannelAssigns& GetChannels() { return m_Channels; }
    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    const ShaderKeywordSet& GetKeywords() const { return m_Keywords; }
    void SetKeywords(const ShaderKeywordSet& keywords) { m_Keywords = keywords; }
    const std::string& GetText() const { return m_Text; }

private:
    GpuProgramParameters* m_Parameters;
    ChannelAssigns m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
    ShaderKeywordSet m_Keywords;
    std::string m_Text;
    std::string m_Name;
    Shader* m_Owner;
};

// Wanted keyword set -> chosen variant (null: none matched), open addressing.
class KeywordVariantCache
{
public:
    KeywordVariantCache();
    // True when the key is present; *value receives its variant.
    bool Find(const ShaderKeywordSet& key, SubProgram** value) const;
    void Insert(const ShaderKeywordSet& key, SubProgram* value);
    void Clear();
    int GetBucketCount() const { return int(m_Buckets.size()); }
    int GetCount() const { return m_Count; }
    static uint32_t Hash(const ShaderKeywordSet& key);

private:
    struct Bucket
    {
        ShaderKeywordSet key;
        SubProgram* value;
    };
    void Rebuild(int bucketCount);
    std::vector<Bucket> m_Buckets;
    int m_Count = 0;
};

enum SubProgramResult
{
    kSubProgramOK = 0,
    kSubProgramFailed = 2,
};

class Program : public ThreadSharedObject
{
public:
    Program(int variantCount, int slot);
    ~Program() override;

    void AddSubProgram(SubProgram* variant);
    bool HasVariants() const { return !m_Variants.empty(); }
    void UpdateShadowVariantFlag();
    bool HasShadowVariants() const { return m_HasShadowVariants; }
    void AddUnsupportedKeywordSet(const ShaderKeywordSet& set);
    void RemoveVariants(const std::vector<ShaderKeywordSet>& sets);
    int FindBestVariant(const ShaderKeywordSet& wanted) const;
    SubProgram* GetMatchingSubProgram(const ShaderKeywordSet& wanted, ShaderKeywordSet& chosen, int& result);

    int GetSlot() const { return m_Slot; }
    int32_t gpuProgramID = -1;
    const std::vector<SubProgram*>& GetVariants() const { return m_Variants; }
    const std::vector<ShaderKeywordSet>& GetUnsupportedKeywordSets() const { return m_Unsupported; }

private:
    bool IsUnsupported(const ShaderKeywordSet& set) const;

    std::vector<SubProgram*> m_Variants;
    std::vector<ShaderKeywordSet> m_KeywordSets;
    KeywordVariantCache m_Cache;
    int m_Slot;
    std::vector<ShaderKeywordSet> m_Unsupported;
    bool m_HasShadowVariants = false;
};
} // namespace Veltrace
