#include "Runtime/Shaders/ParsedShader.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/MurmurHash.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/PropertySheetLookup.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderParseContext.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

namespace Veltrace
{
namespace
{
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",      "VERTEX",       "VERTEXLM",     "VERTEXLMRGBM",    "FORWARDBASE", "FORWARDADD",
    "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR", "DEFERRED",    "META",
};
const int kLightModePathBits[kLightModeCount] = {-1, 0, 1, 1, 2, 2, 3, 3, -1, -1, 4, -1};

struct QueueName
{
    const char* name;
    int value;
};
const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

int gGlobalMaximumLOD = INT_MAX;
GrabPassServices* gGrabServices = nullptr;
void* gUnnamedGrab = nullptr;
std::vector<std::pair<int32_t, void*>> gNamedGrabs;
int32_t gGrabTextureName = -1;

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void PrintUnsupported(const std::string& text)
{
    LogPrintf("WARNING: Shader ");
    LogPrintf("%s", text.c_str());
}

std::string Format(const char* format, const std::string& a, const std::string& b = std::string())
{
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), format, a.c_str(), b.c_str());
    return buffer;
}

int FindTagIn(const TagMap& tags, int tagName)
{
    auto found = tags.find(tagName);
    return found != tags.end() ? found->second : -1;
}

std::string TagValueText(const TagMap& tags, int tagName)
{
    const int value = FindTagIn(tags, tagName);
    return value == -1 ? std::string() : GetShaderTagName(value);
}
} // namespace

int GetLightModePathBit(int lightMode)
{
    return lightMode >= 0 && lightMode < kLightModeCount ? kLightModePathBits[lightMode] : -1;
}

bool ParseRenderQueue(const char* text, int& queue)
{
    if (text == nullptr)
        return false;
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    for (const QueueName& q : kQueueNames)
    {
        const size_t length = std::strlen(q.name);
        if (upper.size() < length || upper.compare(0, length, q.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = q.value;
            return true;
        }
        const char* rest = text + length;
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        if (end != rest)
        {
            queue = q.value + int(offset);
            return true;
        }
    }
    return false;
}

uint32_t ComputePropertyHash(const std::vector<int32_t>& names, const PropertySheet* sheet,
                             const GlobalShaderState& global)
{
    std::vector<float> values;
    values.reserve(names.size());
    for (int32_t name : names)
    {
        PropertySource source;
        values.push_back(*PropertySheet::FindFloatValue(sheet, global, name, source));
    }
    return ComputeMurmurHash2(values.data(), values.size() * sizeof(float), 0x9747B28Cu);
}

int GetGlobalMaximumShaderLOD()
{
    return gGlobalMaximumLOD;
}

void SetGlobalMaximumShaderLOD(int lod)
{
    gGlobalMaximumLOD = lod;
}

void SetGrabPassServices(GrabPassServices* services)
{
    gGrabServices = services;
}

void ResetGrabTextures()
{
    gUnnamedGrab = nullptr;
    gNamedGrabs.clear();
}

void ReleaseGrabTextures()
{
    if (gGrabServices != nullptr)
    {
        if (gUnnamedGrab != nullptr)
            gGrabServices->ReleaseTexture(gUnnamedGrab);
        for (auto& grab : gNamedGrabs)
            if (grab.second != nullptr)
                gGrabServices->ReleaseTexture(grab.second);
    }
    ResetGrabTextures();
}

// Pass

Pass::Pass(int kind_) : kind(kind_) {}

Pass::~Pass()
{
    if (combinerHandle.object != nullptr)
        if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
            device->DeleteTextureCombiners(combinerHandle);
}

void Pass::Release()
{
    if (--m_RefCount == 0)
        ORVEX_DELETE(this, kMemShader);
}

void Pass::AddStateProperty(int32_t property, int size)
{
    if (property == -1 || (uint32_t(property) & 0xC0000000u) != 0)
        return;
    auto position = std::lower_bound(statePropertyNames.begin(), statePropertyNames.end(), property);
    if (position != statePropertyNames.end() && *position == property)
        return;
    statePropertyNames.insert(position, property);
    statePropertySize += size;
}

void Pass::ResolveLightMode()
{
    const int value = FindTagIn(tags, kShaderTagLightMode);
    if (value != -1)
    {
        const std::string text = GetShaderTagName(value);
        state.lightMode = -1;
        for (int i = 0; i < kLightModeCount && state.lightMode == -1; ++i)
            if (EqualsIgnoringCase(text, kLightModeNames[i]))
                state.lightMode = i;
        if (state.lightMode == -1)
        {
            ErrorString(("Invalid lightMode: " + text).c_str());
            state.lightMode = kLightModeAlways;
        }
    }
    else
        state.lightMode = state.lighting ? kLightModeVertex : kLightModeAlways;
    std::string options = TagValueText(tags, kShaderTagRequireOptions);
    for (char& c : options)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    requiresSoftVegetation = options.find("SOFTVEGETATION") != std::string::npos;
}

bool Pass::IsShadowPass() const
{
    const int value = FindTagIn(tags, kShaderTagLightMode);
    return value == kShaderTagShadowCaster || value == kShaderTagShadowCollector;
}

bool Pass::IsSupported(const PropertySheet* defaults)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (kind == kPassKindGrab)
        return caps.hasRenderToTexture && caps.hasGrabPass;
    if (kind != kPassKindNormal)
        return false;
    if (!caps.hasFixedFunction && (!state.HasProgram(1) || !state.HasProgram(2)))
    {
        PrintUnsupported(Format("Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not supported)\n",
                                GetCurrentShaderName(), name));
        return false;
    }
    if (!state.IsSupported())
        return false;
    if (combiners.size() >= 5)
    {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "Unsupported: '%s' - Too many SetTexture combiners used (maximum is %d)\n",
                      GetCurrentShaderName().c_str(), 4);
        PrintUnsupported(text);
        return false;
    }
    if (combinerHandle.object != nullptr)
        return true;
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    // Without a device (the data builder) the shader is parsed as for the null device, which
    // takes every set of combiners; the handle is made on the device that later checks it.
    if (device == nullptr)
        return true;
    combinerHandle = device->CreateTextureCombiners(int(combiners.size()),
                                                    combiners.empty() ? nullptr : combiners.data(), defaults);
    if (combinerHandle.object == nullptr)
    {
        PrintUnsupported(Format("Unsupported: '%s' - Invalid texture combiner\n", GetCurrentShaderName()));
        return false;
    }
    return true;
}

void Pass::SetupFixedFunctionChannels()
{
    channels.Bind(0, 0);
    if (state.lighting)
        channels.Bind(1, 2);
    if (state.colorMaterial != 0)
        channels.Bind(2, 1);
    for (size_t n = 0; n < combiners.size(); ++n)
        channels.Bind(3, 4 + int(n));
}

void Pass::SetupChannels(const PropertySheet* sheet)
{
    if (channels.GetTargetMap() == 0)
    {
        SetupFixedFunctionChannels();
        return;
    }
    if (HasVertexProgram())
    {
        channels.Unbind(3);
        return;
    }
    const int source = channels.GetSourceForTarget(3);
    if (source != ChannelAssigns::kUnbound)
    {
        for (size_t n = 0; n < combiners.size(); ++n)
        {
            if (sheet == nullptr)
                break;
            auto found = sheet->GetTexEnvs().find(combiners[n].texture);
            if (found != sheet->GetTexEnvs().end() && found->second.texEnv != nullptr)
                channels.Bind(source, 4 + int(n));
        }
        channels.Unbind(3);
    }
    channels.Bind(0, 0);
}

void Pass::ApplyGrabPass()
{
    int width = 0, height = 0;
    bool hdr = false;
    if (gGrabServices == nullptr || !gGrabServices->GetGrabSize(width, height, hdr))
        return;
    void* texture = nullptr;
    bool grab = true;
    if (grabTextureName == -1)
    {
        if (gUnnamedGrab != nullptr)
            gGrabServices->ReleaseTexture(gUnnamedGrab);
        gUnnamedGrab = gGrabServices->RequestTexture(width, height, hdr);
        texture = gUnnamedGrab;
    }
    else
    {
        std::pair<int32_t, void*>* entry = nullptr;
        for (auto& grabbed : gNamedGrabs)
            if (grabbed.first == grabTextureName)
                entry = &grabbed;
        if (entry != nullptr && entry->second != nullptr)
        {
            texture = entry->second;
            grab = false;
        }
        else
        {
            texture = gGrabServices->RequestTexture(width, height, hdr);
            // A failed earlier request is retried in place, and what it gets is grabbed now.
            if (entry != nullptr)
                entry->second = texture;
            else
                gNamedGrabs.emplace_back(grabTextureName, texture);
        }
    }
    if (texture == nullptr)
        return;
    if (grab)
        gGrabServices->Grab(texture);
    if (gGrabTextureName == -1)
        gGrabTextureName = PropertyNameToIndex("_GrabTexture");
    gGrabServices->BindAsGlobal(texture, grabTextureName == -1 ? gGrabTextureName : grabTextureName);
}

const ChannelAssigns* Pass::ApplyPass(uint32_t hash, const PropertySheet* sheet, const GlobalShaderState& global,
                                      Shader* shader, int)
{
    if (kind == kPassKindGrab)
    {
        ApplyGrabPass();
        return nullptr;
    }
    if (kind != kPassKindNormal)
        return nullptr;
    const ChannelAssigns* result = state.Apply(hash, sheet, global, shader);
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device != nullptr && !device->IsShaderActive(kShaderFragment))
        device->SetTextureCombiners(combinerHandle, sheet);
    return result != nullptr ? result : &channels;
}

uint32_t Pass::ComputeProgramHash(const ShaderKeywordSet& keywords, const PropertySheet* sheet,
                                  const GlobalShaderState& global, Shader*)
{
    SubProgram* selected[kPassProgramSlots] = {};
    size_t total = 20;
    for (int slot = 0; slot < kPassProgramSlots; ++slot)
    {
        Program* program = state.programs[slot];
        if (program == nullptr)
            continue;
        ShaderKeywordSet chosen;
        int result = 0;
        selected[slot] = program->GetMatchingSubProgram(keywords, chosen, result);
        if (selected[slot] != nullptr)
        {
            GpuProgramParameters& params = selected[slot]->GetParameters();
            if (params.GetState() != GpuProgramParameters::kStateReady)
                params.MakeReady();
            total += size_t(params.GetValuesSize());
        }
    }
    std::vector<uint8_t> buffer(total, 0);
    const uint32_t identity = uint32_t(reinterpret_cast<uintptr_t>(this));
    std::memcpy(buffer.data(), &identity, 4);
    std::memcpy(buffer.data() + 4, keywords.bits, 16);
    uint8_t* write = buffer.data() + 20;
    const PropertySheetLookup lookup(sheet, global);
    for (SubProgram* variant : selected)
        if (variant != nullptr)
            write = variant->GetParameters().PrepareValues(lookup, write, nullptr);
    return ComputeMurmurHash2(buffer.data(), buffer.size(), 0x9747B28Cu);
}

// SubShader

SubShader::SubShader(const SubShader& other)
    : passes(other.passes), usablePassCount(int(other.passes.size())), tags(other.tags), lod(other.lod),
      castsShadows(other.castsShadows), shadowCasterPassIndex(other.shadowCasterPassIndex)
{
    for (Pass* pass : passes)
        pass->AddRef();
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

int SubShader::FindTag(int tagName) const
{
    return FindTagIn(tags, tagName);
}

void SubShader::Analyse()
{
    pathMask = 0;
    lit = false;
    forwardAddShadows = false;
    bool hasAlways = false;
    for (Pass* pass : passes)
    {
        const int mode = pass->state.lightMode;
        const int bit = GetLightModePathBit(mode);
        if (bit >= 0)
            pathMask |= 1 << bit;
        if (pathMask & (1 | 4 | 8))
            lit = true;
        if (mode == kLightModeAlways)
            hasAlways = true;
        if (mode == kLightModeForwardAdd)
        {
            hasForwardAddPass = true;
            if (pass->state.HasShadowVariants() || pass->tags.count(kShaderTagShadowSupport) != 0)
                forwardAddShadows = true;
        }
    }
    if (pathMask == 0 && hasAlways)
        pathMask = 5;
    shadowCasterPassIndex = -1;
    for (int i = 0; i < usablePassCount && i < int(passes.size()); ++i)
        if (EqualsIgnoringCase(TagValueText(passes[size_t(i)]->tags, kShaderTagLightMode), "SHADOWCASTER"))
        {
            shadowCasterPassIndex = i;
            break;
        }
    if (FindTag(kShaderTagForceNoShadowCasting) == kShaderTagTrue)
        castsShadows = false;
    ownQueue = -1;
    if (tags.count(kShaderTagQueue) != 0)
    {
        const std::string value = TagValueText(tags, kShaderTagQueue);
        if (!ParseRenderQueue(value.c_str(), ownQueue))
        {
            ownQueue = -1;
            ErrorString(("Undefined Queue: '" + value + "'").c_str());
        }
    }
}

void SubShader::RemovePassAt(size_t index)
{
    passes[index]->Release();
    passes.erase(passes.begin() + std::ptrdiff_t(index));
    --usablePassCount;
}

bool SubShader::RemoveUnsupportedPasses(const PropertySheet* defaults, bool& shadowFlag)
{
    const std::string removedAll = Format("Unsupported: '%s' - All passes removed\n", GetCurrentShaderName());
    if (passes.empty())
    {
        PrintUnsupported(removedAll);
        return false;
    }
    const bool fixedFunction = GetGraphicsCaps().hasFixedFunction;
    int removedPaths = 0;
    bool removedWithMessage = false;
    for (size_t i = 0; i < passes.size();)
    {
        Pass& pass = *passes[i];
        pass.ResolveLightMode();
        const bool shadow = pass.IsShadowPass();
        if (pass.IsSupported(defaults))
        {
            if (shadow)
                shadowFlag = true;
            ++i;
            continue;
        }
        if (shadow)
        {
            if (shadowFlag)
                return false;
            shadowFlag = true;
            --usablePassCount;
            ++i;
            continue;
        }
        const int lightModeTag = FindTagIn(pass.tags, kShaderTagLightMode);
        if (lightModeTag == kShaderTagVertexLMRGBM)
        {
            RemovePassAt(i);
            continue;
        }
        if (lightModeTag == -1 || lightModeTag == kShaderTagVertex || lightModeTag == kShaderTagVertexLM)
        {
            if (fixedFunction)
                return false;
            PrintUnsupported(
                Format("Unsupported: '%s' - Pass '%s' removed.\n", GetCurrentShaderName(), pass.name));
            RemovePassAt(i);
            removedWithMessage = true;
            continue;
        }
        const int bit = GetLightModePathBit(pass.state.lightMode);
        if (bit >= 0)
            removedPaths |= 1 << bit;
        RemovePassAt(i);
    }
    if (removedPaths != 0)
        for (size_t i = 0; i < passes.size();)
        {
            const int bit = GetLightModePathBit(passes[i]->state.lightMode);
            if (bit >= 0 && (removedPaths & (1 << bit)) != 0)
                RemovePassAt(i);
            else
                ++i;
        }
    if (passes.empty())
    {
        PrintUnsupported(removedAll);
        return false;
    }
    if (removedWithMessage)
    {
        bool allShadow = true;
        for (const Pass* pass : passes)
            allShadow = allShadow && pass->IsShadowPass();
        if (allShadow)
        {
            needsDefaultPass = true;
            return true;
        }
        PrintUnsupported(Format("Unsupported: '%s' - Has unsupported passes\n", GetCurrentShaderName()));
        return false;
    }
    return true;
}

void SubShader::InsertPassAtFront(Pass* pass)
{
    pass->AddRef();
    passes.insert(passes.begin(), pass);
    ++usablePassCount;
}

void SubShader::CollectPassesByName(const std::string& passName, SubShader& destination) const
{
    for (Pass* pass : passes)
        if (pass->name == passName)
        {
            pass->AddRef();
            destination.AddPass(pass);
        }
}

void SubShader::SetupChannels(const PropertySheet* defaults)
{
    for (Pass* pass : passes)
        pass->SetupChannels(defaults);
}

// ParsedShader

ParsedShader::ParsedShader() = default;

ParsedShader::~ParsedShader()
{
    if (propertyDefaults != nullptr)
        propertyDefaults->Release(kMemShader);
    for (SubShader* subShader : subShaders)
        ORVEX_DELETE(subShader, kMemShader);
}

void ParsedShader::Setup()
{
    lit = false;
    for (SubShader* subShader : subShaders)
    {
        subShader->Analyse();
        lit = lit || subShader->lit;
    }
    const int lodInForce = maximumLOD == -1 ? gGlobalMaximumLOD : maximumLOD;
    activeSubShader = -1;
    for (int p = 0; p < 5; ++p)
    {
        pathSubShaders[p] = -1;
        for (size_t i = 0; i < subShaders.size(); ++i)
        {
            const SubShader& s = *subShaders[i];
            if (s.usablePassCount < 1 || s.lod > lodInForce)
                continue;
            if (activeSubShader == -1)
                activeSubShader = int(i);
            if (s.pathMask & (1 << p))
            {
                pathSubShaders[p] = int(i);
                break;
            }
        }
        if (p != 1 && pathSubShaders[p] != -1)
            for (int q = 0; q < p; ++q)
                if (pathSubShaders[q] != -1 && pathSubShaders[q] < pathSubShaders[p])
                {
                    pathSubShaders[p] = -1;
                    break;
                }
    }
    if (activeSubShader == -1)
        activeSubShader = 0;
    renderQueue = 2000;
    ignoreProjector = false;
    disableBatching = 0;
    if (subShaders.empty())
        return;
    const SubShader& active = GetActiveSubShader();
    if (active.tags.count(kShaderTagQueue) != 0)
    {
        const std::string value = TagValueText(active.tags, kShaderTagQueue);
        if (!ParseRenderQueue(value.c_str(), renderQueue))
        {
            renderQueue = 2000;
            ErrorString(("Undefined Queue: '" + value + "'").c_str());
        }
    }
    ignoreProjector = active.FindTag(kShaderTagIgnoreProjector) == kShaderTagTrue;
    const int batching = active.FindTag(GetShaderTagID("DisableBatching"));
    if (batching == kShaderTagTrue)
        disableBatching = 1;
    else if (batching != -1 && batching == GetShaderTagID("LodFading"))
        disableBatching = 2;
}

void ParsedShader::SetupFallback(Shader* shader, std::vector<int32_t>& dependencyList, bool baked)
{
    (void)shader;
    if (fallbackName.empty())
        return;
    Shader* found = FindShaderForDependency(fallbackName, dependencyList, baked ? 1 : 0);
    if (found == nullptr)
    {
        LogPrintf("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                  fallbackName.c_str());
        return;
    }
    ParsedShader* parsed = found->GetParsedForm();
    if (parsed == nullptr)
    {
        LogPrintf("Shader '%s': failed to set fallback shader '%s'\n", GetCurrentShaderName().c_str(),
                  fallbackName.c_str());
        return;
    }
    // Appending to ourselves (a shader reached through its own fallback chain) would copy
    // what is being iterated.
    const size_t count = parsed->subShaders.size();
    for (size_t i = 0; i < count; ++i)
        subShaders.push_back(ORVEX_NEW(SubShader, kMemShader)(*parsed->subShaders[i]));
}

void ParsedShader::ResolveDependencies(std::vector<int32_t>&, bool, ShaderErrors&)
{
    for (const auto& dependency : dependencies)
        if (GetScriptMapper().FindShader(dependency.second) == nullptr)
            LogPrintf("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(),
                      dependency.first.c_str(), dependency.second.c_str());
    RemoveUnsupportedSubShaders();
    for (SubShader* subShader : subShaders)
    {
        subShader->SetupChannels(propertyDefaults);
        for (Pass* pass : subShader->passes)
            pass->state.CollectStateProperties(propertyDefaults, stateAffectingProperties);
    }
}

void ParsedShader::RemoveUnsupportedSubShaders()
{
    bool shadowFlag = false;
    for (size_t i = subShaders.size(); i-- > 0;)
    {
        if (subShaders[i]->RemoveUnsupportedPasses(propertyDefaults, shadowFlag))
            continue;
        ORVEX_DELETE(subShaders[i], kMemShader);
        subShaders.erase(subShaders.begin() + std::ptrdiff_t(i));
    }
}

int ParsedShader::FindTagValue(int tagName, bool activeOnly) const
{
    if (activeOnly)
        return activeSubShader >= 0 && size_t(activeSubShader) < subShaders.size()
                   ? subShaders[size_t(activeSubShader)]->FindTag(tagName)
                   : -1;
    for (const SubShader* subShader : subShaders)
    {
        const int value = subShader->FindTag(tagName);
        if (value != -1)
            return value;
    }
    return -1;
}

int ParsedShader::GetSubShaderQueue(int index) const
{
    if (index < 0 || size_t(index) >= subShaders.size())
        return renderQueue;
    const int own = subShaders[size_t(index)]->ownQueue;
    return own == -1 ? renderQueue : own;
}

void ParsedShader::PrepareStates(uint32_t hash, const PropertySheet* sheet, const GlobalShaderState& global)
{
    for (SubShader* subShader : subShaders)
        for (Pass* pass : subShader->passes)
            if (pass->kind == kPassKindNormal)
                pass->state.GetOrCreateDeviceStates(hash, sheet, global);
}
} // namespace Veltrace
