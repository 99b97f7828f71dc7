#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/TestSupport/TestTempFolder.h"

bool BuiltinResourcesTestScope::Load(const std::string& folderName, std::string& error)
{
    return m_Scope.Load(TestTempFolder(folderName.c_str()), error);
}
