#include "Tools/PlayerDataBuilder/PhysicsMaterialAuthoring.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/StoredFieldEditor.h"

Object* MakePhysicsMaterial2DAsset(const std::string& name, const ContentFields& fields, std::string& reason)
{
    // By name: the builder library does not link the physics module that registers the class.
    const int classID = Object::StringToClassID("PhysicsMaterial2D");
    Object* material = classID < 0 ? nullptr
                                   : Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    if (material == nullptr)
    {
        reason = "the asset " + name + ": the class PhysicsMaterial2D cannot be produced";
        return nullptr;
    }
    material->Reset();
    material->SetName(name.c_str());
    const ContentReferenceResolver none = [](const ContentValue&, const char*, InstanceID&, std::string& why) {
        why = "assets reference nothing";
        return false;
    };
    if (!SetStoredFields(*material, fields, none, reason))
    {
        reason = "the asset " + name + ": " + reason;
        DestroySingleObject(material);
        return nullptr;
    }
    material->AfterLoad(AfterLoadMode::CreatedFromCode);
    return material;
}
