#pragma once
// Shader variants to prepare before they are first needed: each is drawn once, as an invisible
// triangle, so the device makes its programs ahead of the frame that uses them.
#include <cstdint>
#include <map>
#include <vector>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Shaders/ShaderKeywords.h"

class Shader;

struct ShaderVariant
{
    ShaderKeywordSet keywords;
    // The pass's light mode, 0 ("ALWAYS") to 11 ("META").
    int32_t passType = 0;
};

// Orders shader references by instance ID.
struct ShaderReferenceLess
{
    bool operator()(const PPtr<Shader>& a, const PPtr<Shader>& b) const
    {
        return a.GetInstanceID() < b.GetInstanceID();
    }
};

class ShaderVariantCollection
{
public:
    using VariantMap = std::map<PPtr<Shader>, std::vector<ShaderVariant>, ShaderReferenceLess>;

    VariantMap& GetVariants() { return m_Variants; }
    const VariantMap& GetVariants() const { return m_Variants; }
    bool IsWarmedUp() const { return m_WarmedUp; }

    // Draws every variant once on the active device; only the first call does anything.
    void WarmUp();

private:
    bool m_WarmedUp = false;
    VariantMap m_Variants;
};
