#include "Runtime/Shaders/Shader.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderParseContext.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

IMPLEMENT_SERIALIZED_CLASS(Shader)

using Veltrace::ParsedShader;

namespace
{
Shader* gErrorShader = nullptr;
bool gErrorShaderRequested = false;
Shader* gClearShader = nullptr;
bool gClearShaderRequested = false;
// The error shader's form, shared by every shader that cannot run; never deleted by them.
ParsedShader* gPlaceholder = nullptr;
std::vector<InstanceID>* gSetToErrorQueue = nullptr;
std::vector<InstanceID>* gRecheckQueue = nullptr;

std::vector<InstanceID>& Queue(std::vector<InstanceID>*& queue)
{
    if (queue == nullptr)
        queue = new std::vector<InstanceID>;
    return *queue;
}

void FreeQueues(void*)
{
    delete gSetToErrorQueue;
    delete gRecheckQueue;
    gSetToErrorQueue = gRecheckQueue = nullptr;
}

StaticInitCleanupRegistration gQueuesRegistration(nullptr, &FreeQueues, 0);

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<int32_t> ToInstanceIDs(const std::vector<PPtr<Shader>>& list)
{
    std::vector<int32_t> ids;
    for (const PPtr<Shader>& p : list)
        ids.push_back(p.GetInstanceID());
    return ids;
}

void FromInstanceIDs(const std::vector<int32_t>& ids, std::vector<PPtr<Shader>>& list)
{
    list.clear();
    for (int32_t id : ids)
        list.emplace_back(id);
}
} // namespace

Shader::Shader(MemoryLabel label)
    : TextAsset(label), m_Parsed(nullptr), m_ShadowCasterPass(nullptr), m_ShadowCasterPassIndex(0),
      m_ShaderIsBaked(false), m_Unloaded(false), m_ParseStarted(false)
{
    Veltrace::InitVeltraceRuntime();
    m_Parsed = gPlaceholder;
    FormChanged();
}

Shader::~Shader()
{
    if (gErrorShader == this)
        gErrorShader = nullptr;
    if (gClearShader == this)
        gClearShader = nullptr;
}

void Shader::DropParsedForm()
{
    if (m_Parsed != nullptr && m_Parsed != gPlaceholder)
        ORVEX_DELETE(m_Parsed, kMemShader);
    m_Parsed = nullptr;
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    FormChanged();
}

void Shader::UsePlaceholder()
{
    DropParsedForm();
    m_Parsed = gPlaceholder;
    FormChanged();
}

void Shader::CleanupBeforeDelete()
{
    // The placeholder (the error shader's own form) stays for the shaders that share it.
    DropParsedForm();
    TextAsset::CleanupBeforeDelete();
}

void Shader::LoadHook()
{
    if (m_Parsed == gPlaceholder)
    {
        m_Parsed = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCasterPassIndex = 0;
        m_Unloaded = true;
        FormChanged();
    }
}

void Shader::AfterLoad(AfterLoadMode mode)
{
    TextAsset::AfterLoad(mode);
    const std::string& text = GetScriptText();
    Parse(text.c_str(), text.size());
    PostParse();
}

bool Shader::SetScriptText(const std::string& text)
{
    Material::ReleaseAllPassCaches();
    TextAsset::SetScriptText(text);
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    Parse(text.c_str(), text.size());
    PostParse();
    return IsSupported();
}

void Shader::Parse(const char* text, size_t length)
{
    m_Unloaded = false;
    m_ParseStarted = true;
    if (m_Parsed != gPlaceholder)
        DropParsedForm();
    m_Parsed = nullptr;
    std::vector<int32_t> dependencies = ToInstanceIDs(m_Dependencies);
    ShaderErrors errors;
    std::unique_ptr<Veltrace::ParserShader> parserShader;
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    const int renderer = device != nullptr ? int(device->GetRenderer()) : int(kGfxRendererNull);
    ParsedShader* parsed = Veltrace::ParseAndBuildShader(text, length, dependencies, m_ShaderIsBaked, parserShader,
                                                         errors, renderer, this);
    FromInstanceIDs(dependencies, m_Dependencies);
    m_Parsed = parsed;
    parserShader.reset();
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    m_ShaderName = GetCurrentShaderName();
    const char* name = m_ShaderName.c_str();

    if (!GetGraphicsCaps().hasFixedFunction && m_Parsed != nullptr && gPlaceholder != nullptr &&
        !m_Parsed->subShaders.empty() && m_Parsed->GetActiveSubShader().needsDefaultPass &&
        !gPlaceholder->subShaders.empty() && !gPlaceholder->GetActiveSubShader().passes.empty())
    {
        LogPrintf("WARNING: Shader ");
        LogPrintf("Unsupported: '%s' - Inserting default pass.\n", name);
        m_Parsed->GetActiveSubShader().InsertPassAtFront(gPlaceholder->GetActiveSubShader().passes[0]);
    }
    if (m_Parsed == nullptr)
    {
        LogPrintf("WARNING: Shader ");
        LogPrintf("Unsupported: '%s' - Setting to default shader.\n", name);
        m_Parsed = gPlaceholder;
    }
    else if (m_Parsed != gPlaceholder && m_Parsed->subShaders.empty())
    {
        LogPrintf("ERROR: Shader ");
        LogPrintf("%s - Has No SubShaders - Setting to default shader.\n", name);
        char message[255];
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", name);
        ErrorStringObject(message, this);
        ORVEX_DELETE(m_Parsed, kMemShader);
        m_Parsed = gPlaceholder;
    }
    m_ParseStarted = false;
    FormChanged();
}

void Shader::PostParse()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    FormChanged();
    if (m_Parsed == nullptr)
        return;
    if (m_Parsed != gPlaceholder)
        m_Parsed->Setup();
    for (Veltrace::SubShader* subShader : m_Parsed->subShaders)
        for (size_t i = 0; i < subShader->passes.size(); ++i)
        {
            auto tag = subShader->passes[i]->tags.find(kShaderTagLightMode);
            if (tag != subShader->passes[i]->tags.end() &&
                EqualsIgnoringCase(GetShaderTagName(tag->second), "SHADOWCASTER"))
            {
                m_ShadowCasterPass = subShader->passes[i];
                m_ShadowCasterPassIndex = int(i);
                FormChanged();
                return;
            }
        }
}

bool Shader::IsSupported() const
{
    // Without an error shader the placeholder is null, and a failed shader has no form at all.
    return m_Parsed != nullptr && m_Parsed != gPlaceholder;
}

int Shader::GetActiveSubShaderIndex() const
{
    return m_Parsed != nullptr ? m_Parsed->activeSubShader : 0;
}

int Shader::FindSubShaderWithTagValue(int tagName, int tagValue) const
{
    if (m_Parsed == nullptr)
        return -1;
    for (size_t i = 0; i < m_Parsed->subShaders.size(); ++i)
        if (m_Parsed->subShaders[i]->FindTag(tagName) == tagValue)
            return int(i);
    return -1;
}

Veltrace::Pass* Shader::GetShadowCasterPass(int subShaderIndex, int& passIndex) const
{
    passIndex = 0;
    if (m_Parsed == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= m_Parsed->subShaders.size())
        return nullptr;
    const Veltrace::SubShader& subShader = *m_Parsed->subShaders[size_t(subShaderIndex)];
    if (!subShader.castsShadows)
        return nullptr;
    if (subShader.shadowCasterPassIndex == -1)
    {
        passIndex = m_ShadowCasterPassIndex;
        return m_ShadowCasterPass;
    }
    passIndex = subShader.shadowCasterPassIndex;
    return subShader.passes[size_t(passIndex)];
}

const ChannelAssigns* Shader::ApplyPass(int subShaderIndex, int passIndex, uint32_t stateHash,
                                        const Veltrace::PropertySheet* sheet, const GlobalShaderState& global)
{
    // Nothing reads a missing form: a failed shader without an error shader draws nothing.
    if (m_Parsed == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= m_Parsed->subShaders.size())
        return nullptr;
    Veltrace::SubShader& subShader = *m_Parsed->subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || size_t(passIndex) >= subShader.passes.size())
        return nullptr;
    return subShader.passes[size_t(passIndex)]->ApplyPass(stateHash, sheet, global, this, passIndex);
}

Veltrace::PropertySheet* Shader::CreatePropertySheet() const
{
    if (m_Parsed == nullptr || m_Parsed->propertyDefaults == nullptr)
        return ORVEX_NEW(Veltrace::PropertySheet, kMemShader)();
    return ORVEX_NEW(Veltrace::PropertySheet, kMemShader)(*m_Parsed->propertyDefaults);
}

bool Shader::IsBatchingDisabled(float lodFade) const
{
    if (m_Parsed == nullptr)
        return false;
    return m_Parsed->disableBatching == 1 || (m_Parsed->disableBatching == 2 && lodFade != 0.0f);
}

Shader* Shader::GetErrorShader()
{
    if (!gErrorShaderRequested)
    {
        gErrorShaderRequested = true;
        gErrorShader = GetBuiltinResourceManager().GetResource<Shader>("Internal-ErrorShader.shader");
        if (gErrorShader != nullptr && gErrorShader->m_Parsed != nullptr)
        {
            gPlaceholder = gErrorShader->m_Parsed;
            FormChanged();
        }
    }
    return gErrorShader;
}

Shader* Shader::GetClearShader()
{
    if (!gClearShaderRequested)
    {
        gClearShaderRequested = true;
        gClearShader = GetBuiltinResourceManager().GetResource<Shader>("Internal-Clear.shader");
    }
    return gClearShader;
}

const Veltrace::Pass* Shader::GetErrorShaderFirstPass()
{
    if (gPlaceholder == nullptr || gPlaceholder->subShaders.empty())
        return nullptr;
    const Veltrace::SubShader& subShader = gPlaceholder->GetActiveSubShader();
    return subShader.passes.empty() ? nullptr : subShader.passes[0];
}

void Shader::QueueSetToErrorShader(Shader* shader)
{
    Queue(gSetToErrorQueue).push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Shader::QueueSupportRecheck(Shader* shader)
{
    Queue(gRecheckQueue).push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Shader::ProcessPendingSupportChecks()
{
    std::vector<InstanceID>& recheck = Queue(gRecheckQueue);
    std::vector<InstanceID>& toError = Queue(gSetToErrorQueue);
    if (recheck.empty() && toError.empty())
        return;
    for (InstanceID id : recheck)
    {
        Shader* shader = PPtr<Shader>(id).Get();
        if (shader == nullptr || shader->m_Parsed == nullptr || shader->m_Parsed == gPlaceholder)
            continue;
        CurrentShaderNameScope keepName;
        SetCurrentShaderName(shader->m_ShaderName);
        shader->m_Parsed->RemoveUnsupportedSubShaders();
        if (shader->m_Parsed->subShaders.empty())
            toError.push_back(id);
    }
    recheck.clear();
    for (InstanceID id : toError)
    {
        Shader* shader = PPtr<Shader>(id).Get();
        if (shader == nullptr || shader->m_Parsed == gPlaceholder)
            continue;
        shader->UsePlaceholder();
    }
    toError.clear();
    FormChanged();
    Material::ReleaseAllPassCaches();
}

void Shader::UnloadAll(std::vector<InstanceID>& shaders)
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    Object::FindObjectsOfType(kClassID, &objects, false);
    for (Object* object : objects)
    {
        Shader* shader = static_cast<Shader*>(object);
        shaders.push_back(shader->GetInstanceID());
        if (shader->m_Parsed != gPlaceholder)
        {
            shader->DropParsedForm();
            shader->m_Unloaded = true;
        }
    }
    Material::ReleaseAllPassCaches();
}

void Shader::ReparseAll(const std::vector<InstanceID>& shaders)
{
    for (InstanceID id : shaders)
    {
        Shader* shader = PPtr<Shader>(id).Get();
        if (shader == nullptr || shader == gErrorShader)
            continue;
        const std::string& text = shader->GetScriptText();
        shader->Parse(text.c_str(), text.size());
        shader->PostParse();
    }
    // The passes materials prepared their states for are gone.
    Material::SetAllHashesDirty();
    Material::ReleaseAllPassCaches();
}

void Shader::ReloadAll()
{
    std::vector<InstanceID> shaders;
    UnloadAll(shaders);
    ReparseAll(shaders);
}

void Shader::DeleteErrorPlaceholder()
{
    if (gErrorShader != nullptr && gErrorShader->m_Parsed == gPlaceholder)
        gErrorShader->m_Parsed = nullptr;
    if (gPlaceholder != nullptr)
        ORVEX_DELETE(gPlaceholder, kMemShader);
    gPlaceholder = nullptr;
    FormChanged();
    gErrorShaderRequested = false;
    gClearShaderRequested = false;
}

void Shader::CleanupClass()
{
    DeleteErrorPlaceholder();
    Veltrace::CleanupVeltraceRuntime();
}

void ParseShaderOnDemand(Shader* shader)
{
    if (shader == nullptr || !shader->IsParsePending())
        return;
    CurrentShaderNameScope keepName;
    const std::string& text = shader->GetScriptText();
    shader->Parse(text.c_str(), text.size());
    shader->PostParse();
}
