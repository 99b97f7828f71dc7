#pragma once
// The global manager that knows every shader of the player data by name.
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Shader.h"

class ScriptMapper : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ScriptMapper, GlobalGameManager)
public:
    explicit ScriptMapper(MemoryLabel label);
    ~ScriptMapper() override;

    // The last shader of that exact name that is not hidden (hide flags 61), a hidden one when
    // no other exists; former built-in names are looked up under their current names.
    Shader* FindShader(const std::string& name) const;
    // Adds or renames the shader's entry.
    void AddShader(Shader* shader, const std::string& name);
    void RemoveShader(Shader* shader);
    bool GetPreloadShaders() const { return m_PreloadShaders; }
    void SetPreloadShaders(bool preload) { m_PreloadShaders = preload; }

    // Instance-ID order; the stored part.
    using ObjectToName = std::vector<std::pair<PPtr<Shader>, std::string>>;
    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    struct NameToObjectMap
    {
        static const char* GetTypeString() { return "NameToObjectMap"; }
        ObjectToName* map;
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.TransferWithTypeString(*map, "m_ObjectToName", "map");
        }
    };

private:
    Shader* FindExact(const std::string& name) const;
    void RebuildNameIndex();
    void Normalise();

    ObjectToName m_ObjectToName;
    // Sorted by name, ties in the order of m_ObjectToName.
    std::vector<std::pair<std::string, PPtr<Shader>>> m_NameIndex;
    bool m_PreloadShaders;
};

template <class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Under this option a mapper that does not preload stores no map at all.
    const bool skip = (transfer.GetFlags() & 0x2000000u) != 0 && !m_PreloadShaders;
    if (!skip)
    {
        NameToObjectMap shaders{&m_ObjectToName};
        transfer.Transfer(shaders, "m_Shaders");
        if (transfer.IsReading())
            Normalise();
    }
    transfer.Transfer(m_PreloadShaders, "m_PreloadShaders");
}

ScriptMapper& GetScriptMapper();
ScriptMapper* GetScriptMapperPtr();
// The current name for a former built-in shader name, or null.
const char* FindCurrentShaderName(const std::string& formerName);
// Mode 1 searches the dependency list (parsing pending shaders); other modes ask the mapper.
// Mode 0 records a found shader in the list.
Shader* FindShaderForDependency(const std::string& name, std::vector<int32_t>& dependencies, int mode);
