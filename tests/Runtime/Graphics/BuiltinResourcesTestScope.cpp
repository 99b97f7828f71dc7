#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "tests/TestSupport/TestTempFolder.h"

bool BuiltinResourcesTestScope::Load(const std::string& folderName, std::string& error)
{
    const std::string folder = TestTempFolder(folderName.c_str());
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

void BuiltinResourcesTestScope::Unload()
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
