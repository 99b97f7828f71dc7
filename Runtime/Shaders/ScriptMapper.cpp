#include "Runtime/Shaders/ScriptMapper.h"
#include <algorithm>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/ShaderParseContext.h"

IMPLEMENT_SERIALIZED_CLASS(ScriptMapper)

namespace
{
struct FormerShaderName
{
    const char* former;
    const char* current;
};

// Searched in order, exact comparison.
const FormerShaderName kFormerShaderNames[] = {
    {"Diffuse", "Legacy Shaders/Diffuse"},
    {"Bumped Specular", "Legacy Shaders/Bumped Specular"},
    {"Bumped Diffuse", "Legacy Shaders/Bumped Diffuse"},
    {"VertexLit", "Legacy Shaders/VertexLit"},
    {"Parallax Specular", "Legacy Shaders/Parallax Specular"},
    {"Parallax Diffuse", "Legacy Shaders/Parallax Diffuse"},
    {"Specular", "Legacy Shaders/Specular"},
    {"Diffuse Detail", "Legacy Shaders/Diffuse Detail"},
    {"Decal", "Legacy Shaders/Decal"},
    {"Reflective/Bumped Diffuse", "Legacy Shaders/Reflective/Bumped Diffuse"},
    {"Reflective/VertexLit", "Legacy Shaders/Reflective/VertexLit"},
    {"Reflective/Parallax Specular", "Legacy Shaders/Reflective/Parallax Specular"},
    {"Reflective/Parallax Diffuse", "Legacy Shaders/Reflective/Parallax Diffuse"},
    {"Reflective/Specular", "Legacy Shaders/Reflective/Specular"},
    {"Reflective/Diffuse", "Legacy Shaders/Reflective/Diffuse"},
    {"Reflective/Bumped VertexLit", "Legacy Shaders/Reflective/Bumped VertexLit"},
    {"Reflective/Bumped Specular", "Legacy Shaders/Reflective/Bumped Specular"},
    {"Reflective/Bumped Unlit", "Legacy Shaders/Reflective/Bumped Unlit"},
    {"Self-Illumin/Bumped Diffuse", "Legacy Shaders/Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/Parallax Specular", "Legacy Shaders/Self-Illumin/Parallax Specular"},
    {"Self-Illumin/Parallax Diffuse", "Legacy Shaders/Self-Illumin/Parallax Diffuse"},
    {"Self-Illumin/Specular", "Legacy Shaders/Self-Illumin/Specular"},
    {"Self-Illumin/Diffuse", "Legacy Shaders/Self-Illumin/Diffuse"},
    {"Self-Illumin/Bumped Specular", "Legacy Shaders/Self-Illumin/Bumped Specular"},
    {"Self-Illumin/VertexLit", "Legacy Shaders/Self-Illumin/VertexLit"},
    {"Transparent/Bumped Diffuse", "Legacy Shaders/Transparent/Bumped Diffuse"},
    {"Transparent/VertexLit", "Legacy Shaders/Transparent/VertexLit"},
    {"Transparent/Parallax Specular", "Legacy Shaders/Transparent/Parallax Specular"},
    {"Transparent/Parallax Diffuse", "Legacy Shaders/Transparent/Parallax Diffuse"},
    {"Transparent/Specular", "Legacy Shaders/Transparent/Specular"},
    {"Transparent/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
    {"Transparent/Bumped Specular", "Legacy Shaders/Transparent/Bumped Specular"},
    {"Transparent/Cutout/VertexLit", "Legacy Shaders/Transparent/Cutout/VertexLit"},
    {"Transparent/Cutout/Soft Edge Unlit", "Legacy Shaders/Transparent/Cutout/Soft Edge Unlit"},
    {"Transparent/Cutout/Specular", "Legacy Shaders/Transparent/Cutout/Specular"},
    {"Transparent/Cutout/Diffuse", "Legacy Shaders/Transparent/Cutout/Diffuse"},
    {"Transparent/Cutout/Bumped Specular", "Legacy Shaders/Transparent/Cutout/Bumped Specular"},
    {"Transparent/Cutout/Bumped Diffuse", "Legacy Shaders/Transparent/Cutout/Bumped Diffuse"},
    {"RenderFX/Skybox Cubed", "Skybox/Cubemap"},
    {"RenderFX/Skybox", "Skybox/6 Sided"},
    {" VertexLit", "Legacy Shaders/VertexLit"},
    {" Diffuse", "Legacy Shaders/Diffuse"},
    {" Glossy", "Legacy Shaders/Specular"},
    {" Bumped", "Legacy Shaders/Bumped Diffuse"},
    {" BumpedSpecular", "Legacy Shaders/Bumped Specular"},
    {"ParallaxBump/Diffuse", "Legacy Shaders/Parallax Diffuse"},
    {"ParallaxBump/Specular", "Legacy Shaders/Parallax Specular"},
    {"Alpha/VertexLit", "Legacy Shaders/Transparent/VertexLit"},
    {"Alpha/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
    {"Alpha/Glossy", "Legacy Shaders/Transparent/Specular"},
    {"Alpha/Bumped", "Legacy Shaders/Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Legacy Shaders/Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Legacy Shaders/Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Legacy Shaders/Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Legacy Shaders/Reflective/Specular"},
    {"Reflective/Bumped", "Legacy Shaders/Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Legacy Shaders/Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Legacy Shaders/Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Legacy Shaders/Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Legacy Shaders/Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Legacy Shaders/Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Legacy Shaders/Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Legacy Shaders/Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Legacy Shaders/Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Legacy Shaders/Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Legacy Shaders/Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass"},
};

constexpr int kHiddenFlags = 61;
} // namespace

const char* FindCurrentShaderName(const std::string& formerName)
{
    for (const FormerShaderName& row : kFormerShaderNames)
        if (formerName == row.former)
            return row.current;
    return nullptr;
}

ScriptMapper::ScriptMapper(MemoryLabel label) : GlobalGameManager(label), m_PreloadShaders(false) {}

ScriptMapper::~ScriptMapper() = default;

void ScriptMapper::Normalise()
{
    // Instance-ID order, one entry per reference (the first read wins).
    std::stable_sort(m_ObjectToName.begin(), m_ObjectToName.end(), [](const auto& a, const auto& b) {
        return a.first.GetInstanceID() < b.first.GetInstanceID();
    });
    m_ObjectToName.erase(std::unique(m_ObjectToName.begin(), m_ObjectToName.end(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; }),
                         m_ObjectToName.end());
    RebuildNameIndex();
}

void ScriptMapper::RebuildNameIndex()
{
    m_NameIndex.clear();
    for (const auto& entry : m_ObjectToName)
        m_NameIndex.emplace_back(entry.second, entry.first);
    std::stable_sort(m_NameIndex.begin(), m_NameIndex.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ScriptMapper::AddShader(Shader* shader, const std::string& name)
{
    if (shader == nullptr)
        return;
    const PPtr<Shader> reference(shader);
    for (auto& entry : m_ObjectToName)
        if (entry.first == reference)
        {
            entry.second = name;
            RebuildNameIndex();
            return;
        }
    m_ObjectToName.emplace_back(reference, name);
    Normalise();
}

void ScriptMapper::RemoveShader(Shader* shader)
{
    const PPtr<Shader> reference(shader);
    m_ObjectToName.erase(std::remove_if(m_ObjectToName.begin(), m_ObjectToName.end(),
                                        [&](const auto& entry) { return entry.first == reference; }),
                         m_ObjectToName.end());
    RebuildNameIndex();
}

Shader* ScriptMapper::FindExact(const std::string& name) const
{
    auto range = std::equal_range(m_NameIndex.begin(), m_NameIndex.end(), std::make_pair(name, PPtr<Shader>()),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    Shader* result = nullptr;
    for (auto it = range.first; it != range.second; ++it)
    {
        Shader* shader = it->second.Get();
        if (shader == nullptr)
            continue;
        if (result == nullptr || (shader->GetHideFlags() & kHiddenFlags) != kHiddenFlags)
            result = shader;
    }
    return result;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = FindExact(name))
        return shader;
    if (const char* current = FindCurrentShaderName(name))
        return FindExact(current);
    return nullptr;
}

ScriptMapper& GetScriptMapper()
{
    return *static_cast<ScriptMapper*>(ManagerByIndex(kScriptMapper));
}

ScriptMapper* GetScriptMapperPtr()
{
    return static_cast<ScriptMapper*>(OptionalManagerByIndex(kScriptMapper));
}

Shader* FindShaderForDependency(const std::string& name, std::vector<int32_t>& dependencies, int mode)
{
    CurrentShaderNameScope keepName;
    Shader* found = nullptr;
    if (mode == 1)
    {
        const char* current = FindCurrentShaderName(name);
        for (size_t i = 0; i < dependencies.size() && found == nullptr; ++i)
        {
            Shader* shader = PPtr<Shader>(dependencies[i]).Get();
            if (shader == nullptr)
                continue;
            ParseShaderOnDemand(shader);
            if (shader->GetNameString() == name || (current != nullptr && shader->GetNameString() == current))
                found = shader;
        }
    }
    else if (ScriptMapper* mapper = GetScriptMapperPtr())
        found = mapper->FindShader(name);
    if (found == nullptr)
        return nullptr;
    ParseShaderOnDemand(found);
    if (mode == 0 && std::find(dependencies.begin(), dependencies.end(), found->GetInstanceID()) == dependencies.end())
        dependencies.push_back(found->GetInstanceID());
    return found;
}
