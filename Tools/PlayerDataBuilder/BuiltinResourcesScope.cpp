#include "Tools/PlayerDataBuilder/BuiltinResourcesScope.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"

bool BuiltinResourcesScope::Load(const std::string& folder, std::string& error)
{
    Unload();
    if (!WriteBuiltinResources(folder, error))
        return false;
    if (GetPersistentManager() == nullptr)
    {
        CreatePersistentManager();
        m_OwnsPersistentManager = true;
    }
    // As the player start-up maps it to its data folder.
    GetPersistentManager()->SetPathRemap("library/orvex default resources", folder + "/" + kBuiltinResourcesFileName);
    Shader::DeleteErrorPlaceholder();
    m_WasInitialized = GetBuiltinResourceManager().IsInitialized();
    GetBuiltinResourceManager().InitializeResources();
    m_Loaded = true;
    return true;
}

void BuiltinResourcesScope::Unload()
{
    if (m_Loaded)
    {
        Shader::DeleteErrorPlaceholder();
        if (m_WasInitialized)
            GetBuiltinResourceManager().DestroyResources();
        else
            GetBuiltinResourceManager().DestroyResourcesAndUninitialize();
    }
    m_Loaded = false;
    if (m_OwnsPersistentManager)
        DestroyPersistentManager();
    m_OwnsPersistentManager = false;
}
