#pragma once
// The shader asset: the Veltrace source of one shader, parsed into its run-time form after
// loading. A shader that cannot run takes the error shader's form (the placeholder).
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TextAsset.h"

class ChannelAssigns;
struct GlobalShaderState;
namespace Veltrace
{
class ParsedShader;
class Pass;
class PropertySheet;
} // namespace Veltrace

class Shader : public TextAsset
{
    REGISTER_DERIVED_CLASS(Shader, TextAsset)
public:
    explicit Shader(MemoryLabel label);
    ~Shader() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void LoadHook() override;
    const char* GetName() const override { return m_ShaderName.c_str(); }
    bool SetScriptText(const std::string& text) override;
    const std::string& GetNameString() const { return m_ShaderName; }

    // Parses the text into a new run-time form; failures leave the placeholder (or null
    // without an error shader).
    void Parse(const char* text, size_t length);
    void PostParse();

    // Not the placeholder and not null: the shader can be drawn with its own passes.
    bool IsSupported() const;
    Veltrace::ParsedShader* GetParsedForm() const { return m_Parsed; }
    bool IsParsePending() const { return m_Parsed == nullptr && !m_ParseStarted; }
    int GetActiveSubShaderIndex() const;
    int FindSubShaderWithTagValue(int tagName, int tagValue) const;
    Veltrace::Pass* GetShadowCasterPass(int subShaderIndex, int& passIndex) const;
    // The shader-wide SHADOWCASTER pass, or null.
    Veltrace::Pass* GetShaderWideShadowCasterPass() const { return m_ShadowCasterPass; }
    const ChannelAssigns* ApplyPass(int subShaderIndex, int passIndex, uint32_t stateHash,
                                    const Veltrace::PropertySheet* sheet, const GlobalShaderState& global);
    Veltrace::PropertySheet* CreatePropertySheet() const;
    bool IsBatchingDisabled(float lodFade) const;

    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    bool IsUnloaded() const { return m_Unloaded; }

    static Shader* GetErrorShader();
    static Shader* GetClearShader();
    // The first pass of the error shader's active subshader, or null.
    static const Veltrace::Pass* GetErrorShaderFirstPass();
    static void QueueSetToErrorShader(Shader* shader);
    static void QueueSupportRecheck(Shader* shader);
    static void ProcessPendingSupportChecks();
    static void UnloadAll(std::vector<InstanceID>& shaders);
    static void ReparseAll(const std::vector<InstanceID>& shaders);
    static void ReloadAll();
    static void DeleteErrorPlaceholder();
    static void CleanupClass();
    // Counts changes to any shader's run-time form (parsed again, dropped, placeholder taken,
    // subshaders removed), so what a material derived from a form can be checked in one read.
    static uint32_t GetFormGeneration() { return s_FormGeneration; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void DropParsedForm();
    void UsePlaceholder();
    static void FormChanged() { ++s_FormGeneration; }

    inline static uint32_t s_FormGeneration = 0;

    Veltrace::ParsedShader* m_Parsed;
    Veltrace::Pass* m_ShadowCasterPass;
    int m_ShadowCasterPassIndex;
    std::string m_ShaderName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked;
    bool m_Unloaded;
    // Set while this shader's text is being parsed: a fallback chain that comes back to it
    // finds it not pending and does not parse it again.
    bool m_ParseStarted;
};

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked", 0x4000);
    transfer.Align();
}

// Parses the shader when its parse is still pending, keeping the current shader name.
void ParseShaderOnDemand(Shader* shader);
