#include "Runtime/Serialize/CloneObject.h"
#include <algorithm>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"

using Orvex::Component;
using Orvex::ComponentPair;
using Orvex::GameObject;

namespace
{
// The read side of a clone copy also says the data never left memory.
constexpr uint32_t kCloneReadFlags = 0x10000000u | kIsCloningObject;
constexpr size_t kReservedPairs = 64;

// The caller holds the object lock, so the clone registers without taking it.
Object* ProduceClone(const Object& source)
{
    return Object::Produce(source.GetClassID(), 0, kMemBaseObject, ObjectCreationMode::DefaultNoLock);
}

void CloneSingleObject(Object& source, InstanceIDRemapTable& table)
{
    if (Object* clone = ProduceClone(source))
        table.push_back(InstanceIDRemapPair(source.GetInstanceID(), clone->GetInstanceID()));
}

InstanceID FindCloneID(const InstanceIDRemapTable& table, InstanceID source)
{
    const InstanceIDRemapPair* found =
        std::lower_bound(table.begin(), table.end(), source,
                         [](const InstanceIDRemapPair& pair, InstanceID id) { return pair.first < id; });
    return found != table.end() && found->first == source ? found->second : 0;
}

void AppendCloneSuffix(Object& clone)
{
    std::string name(clone.GetName() != nullptr ? clone.GetName() : "");
    name += "(Clone)";
    clone.SetName(name.c_str());
}

// Runs the source's write pass into the writer and the clone's read and remap passes over it.
void CopyClonedData(Object& source, Object& clone, BlockMemoryCacheWriter& writer, PPtrRemapTransfer& remap)
{
    {
        StreamWriteTransfer write(writer, kIsCloningObject);
        source.VirtualRedirectTransfer(write);
        write.CompleteWriting();
    }
    MemoryCacherReadBlocks blocks(writer.GetBlocks(), writer.GetSize(), BlockMemoryCacheWriter::kBlockSize);
    StreamReadTransfer read(blocks, 0, writer.GetSize(), kCloneReadFlags, clone.GetMemoryLabel());
    clone.VirtualRedirectTransfer(read);
    clone.VirtualRedirectTransfer(remap);
}
} // namespace

Transform* CloneGameObjectHierarchy(GameObject& gameObject, Transform* transform, InstanceIDRemapTable& table)
{
    Object* produced = ProduceClone(gameObject);
    if (produced == nullptr)
        return nullptr;
    GameObject& clone = static_cast<GameObject&>(*produced);
    table.push_back(InstanceIDRemapPair(gameObject.GetInstanceID(), clone.GetInstanceID()));
    gameObject.CopyLayerTagActiveName(clone);

    // A component whose class cannot be produced is left out; the others keep their order.
    dynamic_array<ComponentPair>& components = clone.GetComponentContainerInternal();
    components.reserve(size_t(gameObject.GetComponentCount()));
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* source = gameObject.GetComponentPtrAtIndex(i);
        if (source == nullptr)
            continue;
        Object* component = ProduceClone(*source);
        if (component == nullptr)
            continue;
        Component& cloned = static_cast<Component&>(*component);
        components.push_back(ComponentPair{gameObject.GetComponentClassIDAtIndex(i), &cloned});
        cloned.SetGameObjectInternal(&clone);
        table.push_back(InstanceIDRemapPair(source->GetInstanceID(), cloned.GetInstanceID()));
    }

    if (transform == nullptr)
        return nullptr;
    Transform* clonedTransform = clone.GetTransformPtr();
    if (clonedTransform == nullptr)
        return nullptr;
    clonedTransform->CopyLocalTRS(*transform);

    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform& child = transform->GetChild(i);
        GameObject* childObject = child.GetGameObjectPtr();
        if (childObject == nullptr)
            continue;
        // Appended in order, local values kept, nothing sent: the clones are not awake yet.
        if (Transform* clonedChild = CloneGameObjectHierarchy(*childObject, &child, table))
            clonedChild->SetParent(clonedTransform, Transform::kDisableTransformMessage);
    }
    return clonedTransform;
}

void CollectAndProduceClones(Object& object, InstanceIDRemapTable& table)
{
    table.reserve(kReservedPairs);
    GameObject* root = nullptr;
    if (object.GetClassID() == ClassID(GameObject))
        root = static_cast<GameObject*>(&object);
    else if (object.IsDerivedFrom(ClassID(Component)))
        root = static_cast<Component&>(object).GetGameObjectPtr();

    LockObjectCreation();
    if (root != nullptr)
        CloneGameObjectHierarchy(*root, root->GetTransformPtr(), table);
    else
        CloneSingleObject(object, table);
    UnlockObjectCreation();

    // After the lock: binding runs the scripts' constructors.
    if (ScriptingObjectInterface* scripting = GetScriptingObjectInterface())
        for (const InstanceIDRemapPair& pair : table)
        {
            Object* source = Object::IDToPointer(pair.first);
            Object* clone = Object::IDToPointer(pair.second);
            if (source != nullptr && clone != nullptr && clone->IsDerivedFrom(ClassID(MonoBehaviour)))
                scripting->BindClonedScriptComponent(*clone, *source);
        }

    SortInstanceIDRemapTable(table);
}

Object* CloneObjectImpl(Object& object, InstanceIDRemapTable& table)
{
    CollectAndProduceClones(object, table);

    // One writer for the whole operation: its blocks are reused from object to object.
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer remap(kIsCloningObject, functor, true);
    for (const InstanceIDRemapPair& pair : table)
    {
        Object* source = Object::IDToPointer(pair.first);
        Object* clone = Object::IDToPointer(pair.second);
        if (source == nullptr || clone == nullptr)
            continue;
        // Their structure and values were set when they were produced.
        const int classID = source->GetClassID();
        if (classID == ClassID(GameObject) || classID == ClassID(Transform))
            continue;
        CopyClonedData(*source, *clone, writer, remap);
    }
    const InstanceID cloneID = FindCloneID(table, object.GetInstanceID());
    return cloneID != 0 ? Object::IDToPointer(cloneID) : nullptr;
}

void AwakeClonedObjects(const InstanceIDRemapTable& table)
{
    LoadedObjectQueues queues(kMemTempAlloc);
    queues.Reserve(table.size());
    for (const InstanceIDRemapPair& pair : table)
    {
        Object* clone = Object::IDToPointer(pair.second);
        if (clone == nullptr)
            continue;
        clone->SetHideFlags(0);
        queues.Add(*clone);
    }
    queues.AwakeAll(AfterLoadMode::CreatedFromCode, false);
    queues.FreeAll();
}

Object* CloneObject(Object& object)
{
    InstanceIDRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectImpl(object, table);
    if (clone != nullptr)
        AppendCloneSuffix(*clone);
    AwakeClonedObjects(table);
    return clone;
}

Object* InstantiateObject(Object& object, const Vector3f& position, const Quaternionf& rotation)
{
    InstanceIDRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectImpl(object, table);
    if (clone != nullptr)
    {
        Transform* transform = nullptr;
        if (clone->GetClassID() == ClassID(GameObject))
            transform = static_cast<GameObject*>(clone)->GetTransformPtr();
        else if (clone->IsDerivedFrom(ClassID(Component)))
        {
            if (GameObject* gameObject = static_cast<Component*>(clone)->GetGameObjectPtr())
                transform = gameObject->GetTransformPtr();
        }
        AppendCloneSuffix(*clone);
        if (transform != nullptr)
        {
            // Its anchors settle the local pose before the world pose is set over it.
            if (transform->IsDerivedFrom(ClassID(RectTransform)))
                transform->AfterLoad(AfterLoadMode::Default);
            transform->SetPosition(position);
            transform->SetRotationSafe(rotation);
        }
    }
    AwakeClonedObjects(table);
    return clone;
}
