#pragma once
// A shader's run-time form: subshaders of passes, the shader-wide settings the render loops
// read, and what happens after building: fallbacks, dropping what the device cannot run,
// choosing the active subshader and applying one pass.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/TextureBinding.h"

class Shader;
class ShaderErrors;
struct GlobalShaderState;

namespace Veltrace
{
class PropertySheet;
struct ParserShader;

using TagMap = std::map<int, int>;

enum LightMode
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrePassBase = 6,
    kLightModePrePassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeDeferred = 10,
    kLightModeMeta = 11,
    kLightModeCount = 12,
};
// The rendering-path bit of a light mode, -1 for none.
int GetLightModePathBit(int lightMode);

enum PassKind
{
    kPassKindNormal = 0,
    kPassKindGrab = 2,
};

class Pass
{
public:
    explicit Pass(int kind);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void AddRef() { ++m_RefCount; }
    void Release();
    int GetRefCount() const { return m_RefCount; }

    void ResolveLightMode();
    bool IsShadowPass() const;
    bool IsSupported(const PropertySheet* defaults);
    void SetupChannels(const PropertySheet* sheet);
    const ChannelAssigns* ApplyPass(uint32_t hash, const PropertySheet* sheet, const GlobalShaderState& global,
                                    Shader* shader, int passIndex);
    uint32_t ComputeProgramHash(const ShaderKeywordSet& keywords, const PropertySheet* sheet,
                                const GlobalShaderState& global, Shader* shader);
    bool HasVertexProgram() const { return state.HasProgram(1); }

    PassState state;
    ChannelAssigns channels;
    std::string name;
    int kind;
    std::vector<TextureBinding> combiners;
    TextureCombinersHandle combinerHandle;
    bool requiresSoftVegetation = false;
    TagMap tags;
    int32_t grabTextureName = -1;
    // The material properties the pass's state reads, sorted, with the bytes they take.
    std::vector<int32_t> statePropertyNames;
    int statePropertySize = 0;
    void AddStateProperty(int32_t name, int size);

private:
    void SetupFixedFunctionChannels();
    void ApplyGrabPass();
    int m_RefCount = 1;
};

class SubShader
{
public:
    SubShader() = default;
    // Shares the other's passes; the analysis runs again.
    explicit SubShader(const SubShader& other);
    ~SubShader();
    SubShader& operator=(const SubShader&) = delete;

    void Analyse();
    bool RemoveUnsupportedPasses(const PropertySheet* defaults, bool& shadowFlag);
    void InsertPassAtFront(Pass* pass);
    // Appends to the destination, shared, every pass named exactly so.
    void CollectPassesByName(const std::string& passName, SubShader& destination) const;
    void SetupChannels(const PropertySheet* defaults);
    void AddPass(Pass* pass)
    {
        passes.push_back(pass);
        ++usablePassCount;
    }
    int FindTag(int tagName) const;

    std::vector<Pass*> passes;
    int usablePassCount = 0;
    TagMap tags;
    int lod = 0;
    int pathMask = 0;
    bool hasForwardAddPass = false;
    bool forwardAddShadows = false;
    bool needsDefaultPass = false;
    bool lit = false;
    bool castsShadows = true;
    int shadowCasterPassIndex = -1;
    int ownQueue = -1;

private:
    void RemovePassAt(size_t index);
};

class ParsedShader
{
public:
    ParsedShader();
    ~ParsedShader();
    ParsedShader(const ParsedShader&) = delete;
    ParsedShader& operator=(const ParsedShader&) = delete;

    void Setup();
    void SetupFallback(Shader* shader, std::vector<int32_t>& dependencies, bool baked);
    void ResolveDependencies(std::vector<int32_t>& dependencies, bool baked, ShaderErrors& errors);
    void RemoveUnsupportedSubShaders();
    int FindTagValue(int tagName, bool activeOnly) const;
    int GetSubShaderQueue(int subShaderIndex) const;
    void PrepareStates(uint32_t hash, const PropertySheet* sheet, const GlobalShaderState& global);

    SubShader& GetActiveSubShader() { return *subShaders[size_t(activeSubShader)]; }

    std::vector<SubShader*> subShaders;
    int pathSubShaders[5] = {-1, -1, -1, -1, -1};
    int activeSubShader = 0;
    int renderQueue = 2000;
    int maximumLOD = -1;
    bool ignoreProjector = false;
    int disableBatching = 0;
    bool lit = false;
    std::vector<int32_t> stateAffectingProperties;
    PropertySheet* propertyDefaults = nullptr;
    std::string customEditorName;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
};

bool ParseRenderQueue(const char* text, int& queue);
uint32_t ComputePropertyHash(const std::vector<int32_t>& names, const PropertySheet* sheet,
                             const GlobalShaderState& global);
// The global maximum LOD (INT_MAX until set).
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);

// What a grab pass needs of cameras and render textures. Without it grab passes do nothing.
class GrabPassServices
{
public:
    virtual ~GrabPassServices() {}
    // False when no camera is current; otherwise the size to grab and whether it renders HDR.
    virtual bool GetGrabSize(int& width, int& height, bool& hdr) = 0;
    // A temporary render texture (format 9 for HDR, else 7), or null.
    virtual void* RequestTexture(int width, int height, bool hdr) = 0;
    virtual void ReleaseTexture(void* texture) = 0;
    // Copies the camera's pixel rectangle into the texture.
    virtual void Grab(void* texture) = 0;
    // Bilinear filtering, then bound as the global texture property of the name.
    virtual void BindAsGlobal(void* texture, int32_t name) = 0;
};
void SetGrabPassServices(GrabPassServices* services);
void ResetGrabTextures();
void ReleaseGrabTextures();
} // namespace Veltrace
