#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "Runtime/Core/BaseClasses/Object.h"

WriteReferenceMapping::WriteReferenceMapping() : m_Previous(GetPersistentManagerInterface())
{
    SetPersistentManagerInterface(this);
}

WriteReferenceMapping::~WriteReferenceMapping()
{
    SetPersistentManagerInterface(m_Previous);
}

void WriteReferenceMapping::Map(InstanceID instanceID, int32_t localFile, int64_t pathID)
{
    LocalObjectReference local;
    local.localSerializedFileIndex = localFile;
    local.localIdentifierInFile = pathID;
    m_Locations[instanceID] = local;
}

void WriteReferenceMapping::Map(Object& object, int32_t localFile, int64_t pathID)
{
    Map(object.GetInstanceID(), localFile, pathID);
}

Object* WriteReferenceMapping::InstanceIDToObjectLocked(InstanceID instanceID)
{
    return Object::IDToPointer(instanceID);
}

LocalObjectReference WriteReferenceMapping::InstanceIDToLocal(InstanceID instanceID)
{
    auto found = m_Locations.find(instanceID);
    return found != m_Locations.end() ? found->second : LocalObjectReference();
}
