#pragma once
// Duplicating objects at run time: an asset on its own, or a game object (or a
// component's game object) with its whole hierarchy. Clones are produced under the object
// lock, their data is copied by a write pass into memory and a read pass out of it, and
// references into the cloned set are redirected to the clones.
#include "Runtime/Serialize/RemapFunctorTempRemapTable.h"

class Object;
struct Vector3f;
struct Quaternionf;
class Transform;
namespace Orvex
{
class GameObject;
}

// Produces the clones of the object's set and fills the table (sorted by source ID).
void CollectAndProduceClones(Object& object, InstanceIDRemapTable& table);
// Caller holds the object lock. The clone's transform, or null when the source had none.
Transform* CloneGameObjectHierarchy(Orvex::GameObject& gameObject, Transform* transform,
                                    InstanceIDRemapTable& table);
// Production, data copy and remapping; the clone of the object or null.
Object* CloneObjectImpl(Object& object, InstanceIDRemapTable& table);
// Hide flags 0 and the after-load operation of every clone in the table.
void AwakeClonedObjects(const InstanceIDRemapTable& table);

// The clone, named "<name>(Clone)" and woken up; null when the object could not be cloned.
Object* CloneObject(Object& object);
// The same, with the clone's transform placed at the world position and rotation.
Object* InstantiateObject(Object& object, const Vector3f& position, const Quaternionf& rotation);
