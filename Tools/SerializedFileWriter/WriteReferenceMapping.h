#pragma once
// The write side of the reference mapping while objects are written into files of their
// own: each live object maps to the location it is given, everything else to none. Installed
// as the persistent manager for its lifetime; the one it replaced comes back afterwards.
#include <map>
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"

class Object;

class WriteReferenceMapping : public PersistentManagerInterface
{
public:
    WriteReferenceMapping();
    ~WriteReferenceMapping() override;
    WriteReferenceMapping(const WriteReferenceMapping&) = delete;
    WriteReferenceMapping& operator=(const WriteReferenceMapping&) = delete;

    // Local file 0 is the file written, n above 0 its external file n - 1.
    void Map(InstanceID instanceID, int32_t localFile, int64_t pathID);
    void Map(Object& object, int32_t localFile, int64_t pathID);

    void Lock() override {}
    void Unlock() override {}
    void GetObjectsOfFile(const std::string&, dynamic_array<int64_t>&, dynamic_array<int>&) override {}
    InstanceID InstanceIDFromPathAndLocalID(const std::string&, int64_t) override { return 0; }
    Object* LoadObject(InstanceID) override { return nullptr; }
    Object* InstanceIDToObjectLocked(InstanceID instanceID) override;
    bool IsObjectAvailable(InstanceID) override { return false; }
    LocalObjectReference InstanceIDToLocal(InstanceID instanceID) override;
    InstanceID LocalToInstanceID(const LocalObjectReference&) override { return 0; }
    void DetachObjectFromFile(InstanceID, bool) override {}
    void ReserveInstanceIDRange() override {}

private:
    std::map<InstanceID, LocalObjectReference> m_Locations;
    PersistentManagerInterface* m_Previous;
};
