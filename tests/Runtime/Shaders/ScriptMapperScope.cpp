#include "tests/Runtime/Shaders/ScriptMapperScope.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Shaders/ScriptMapper.h"

ScriptMapper& ScriptMapperScope::Begin()
{
    End();
    m_Previous = OptionalManagerByIndex(kScriptMapper);
    m_Mapper = static_cast<ScriptMapper*>(ConstructObject<ScriptMapper>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(m_Mapper);
    UnlockObjectCreation();
    SetManagerByIndex(kScriptMapper, m_Mapper);
    return *m_Mapper;
}

void ScriptMapperScope::End()
{
    if (m_Mapper == nullptr)
        return;
    SetManagerByIndex(kScriptMapper, m_Previous);
    DestroySingleObject(m_Mapper);
    m_Mapper = nullptr;
    m_Previous = nullptr;
}
