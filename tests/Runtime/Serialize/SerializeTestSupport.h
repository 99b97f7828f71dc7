#pragma once
// Classes and helpers shared by the tests of the transfer passes over the object-model
// classes: a concrete behaviour and named object, an object holding references, whole-object
// writes and reads, and a byte-order reversal of stored data driven by its type tree.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Serialize/TypeTree.h"

class PPtrRemapTransfer;

namespace serializetest
{
typedef std::vector<uint8_t> Bytes;

// Below Behaviour, with no transfer function of its own.
class TestBehaviour : public Orvex::Behaviour
{
public:
    static constexpr int kClassID = 290;
    explicit TestBehaviour(MemoryLabel label) : Orvex::Behaviour(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// Below NamedObject, with no transfer function of its own.
class TestNamedObject : public NamedObject
{
public:
    static constexpr int kClassID = 291;
    explicit TestNamedObject(MemoryLabel label) : NamedObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

// A record holding a reference, visited with its own meta flags.
struct ReferenceRecord
{
    static const char* GetTypeString() { return "ReferenceRecord"; }
    int32_t number = 0;
    PPtr<Object> target;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(number, "number");
        transfer.Transfer(target, "target", 0x10);
    }
};

// An object class of a library above the passes: it overrides the remap pass itself.
class ReferenceHolder : public EditorExtension
{
public:
    static constexpr int kClassID = 292;
    explicit ReferenceHolder(MemoryLabel label) : EditorExtension(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void VirtualRedirectTransfer(PPtrRemapTransfer& transfer) override;
    using Object::VirtualRedirectTransfer;

    PPtr<Object> single;
    std::vector<PPtr<Object>> list;
    std::vector<ReferenceRecord> records;
    std::string text;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(single, "single", 0x40);
        transfer.Transfer(text, "text");
        transfer.Transfer(list, "list", 0x1);
        transfer.Transfer(records, "records", 0x40);
    }
};

// Registers the real classes and the classes above, then rebuilds the derivation tables.
void SetUpSerializeTestClasses();
// Registers a class under a row of the class table (its bases without factory when they
// have no code here), then rebuilds the derivation tables.
void RegisterTableClass(int classID, ObjectFactory factory);

template <class T> T& NewObject(int classID = T::kClassID)
{
    return *static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default));
}

Bytes WriteObject(Object& object, uint32_t flags = 0);
// True when the read neither failed nor left bytes unread.
bool ReadObject(Object& object, const Bytes& bytes, uint32_t flags = 0);
bool ReadObjectSwapped(Object& object, const Bytes& bytes, uint32_t flags = 0);
// True when the read did not fail.
bool ReadObjectTolerant(Object& object, const Bytes& bytes, const TypeTree& stored, uint32_t flags = 0);

// The stored data with every value and count reversed, as a machine of the other byte
// order would have written it.
Bytes SwapStoredBytes(const TypeTree& tree, const Bytes& bytes);

// "Base(GameObject) m_Layer(unsigned int) ...": each node as depth, name and type.
std::string DescribeTree(const TypeTree& tree);
} // namespace serializetest
