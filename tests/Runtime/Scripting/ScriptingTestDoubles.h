#pragma once
// The script manager as the bridge sees it, with the images a test names; installed for
// the double's lifetime.
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"

class ScriptImagesDouble : public ScriptingManagerServices
{
public:
    explicit ScriptImagesDouble(std::vector<const char*> imageNames) : m_Names(static_cast<std::vector<const char*>&&>(imageNames))
    {
        m_Previous = GetScriptingManagerServices();
        SetScriptingManagerServices(this);
    }
    ~ScriptImagesDouble() override { SetScriptingManagerServices(m_Previous); }
    int GetScriptImageCount() const override { return static_cast<int>(m_Names.size()); }
    ManagedImage GetScriptImage(int index) const override { return GetOrCreateScriptingImage(m_Names[static_cast<size_t>(index)]); }
    ManagedClass WrapperClassForClassID(int classID) const override
    {
        for (const auto& entry : wrappers)
        {
            if (entry.first == classID)
                return entry.second;
        }
        return nullptr;
    }
    std::vector<std::pair<int, ManagedClass>> wrappers;

private:
    std::vector<const char*> m_Names;
    ScriptingManagerServices* m_Previous;
};

// The engine's own exception class as the script API registers it, OrvexEngine.OrvexException
// in the engine image; defined on first use of StaticClass().
namespace OrvexEngine
{
ORVEX_DECLARE_SCRIPT_EXCEPTION(OrvexException, SystemException)
}
