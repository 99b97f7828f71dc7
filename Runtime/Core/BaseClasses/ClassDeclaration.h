#pragma once
// How a class of the registered-class table declares itself:
//
//   class TagManager : public GlobalGameManager
//   {
//       REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager)
//   public:
//       explicit TagManager(MemoryLabel label);
//       ...
//   };
//
// and in its source file IMPLEMENT_CLASS(TagManager), or IMPLEMENT_CLASS_WITH_CALLBACKS
// with its initialise, post-initialise and cleanup functions (each may be null). Name,
// base and abstract flag come from the class's row in RegisteredClasses.h.
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

// The factory of a concrete class: the instance under the label at alignment 16 (or the
// class's own, when larger); the memory is freed again when the constructor throws.
template <class T> Object* ConstructObject(MemoryLabel label, ObjectCreationMode)
{
    constexpr size_t alignment = alignof(T) > 16 ? alignof(T) : 16;
    void* memory = AllocateWithLabel(sizeof(T), label, alignment, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    try
    {
        return new (memory) T(label);
    }
    catch (...)
    {
        FreeWithLabel(memory, label);
        return nullptr;
    }
}

// The factory of an abstract class.
Object* ProduceNothing(MemoryLabel label, ObjectCreationMode mode);

// Registers the class from its table row, its base first when that is not registered yet.
template <class T> void RegisterClassFromTable()
{
    constexpr int rowIndex = FindRegisteredClassRowIndex(T::kClassID);
    static_assert(rowIndex >= 0, "the class has no row in RegisteredClasses.h");
    constexpr RegisteredClassRow row = kRegisteredClassRows[rowIndex];
    static_assert(row.baseClassID == T::Super::kClassID, "the C++ base differs from the table's base");
    if (Object::ClassIDToRTTI(row.baseClassID) == nullptr)
        T::Super::RegisterClassInfo();
    ObjectFactory factory;
    if constexpr (row.isAbstract)
        factory = &ProduceNothing;
    else
        factory = &ConstructObject<T>;
    Object::RegisterClass(row.classID, row.baseClassID, row.className, sizeof(T), factory, row.isAbstract);
}

// Records a class's callbacks while static objects are constructed.
struct ClassCallbacksRegistration
{
    ClassCallbacksRegistration(int classID, ClassCallbackFunction registerFunction,
                               ClassCallbackFunction initializeFunction,
                               ClassCallbackFunction postInitializeFunction,
                               ClassCallbackFunction cleanupFunction)
    {
        RegisterClassCallbacks(classID, registerFunction, initializeFunction, postInitializeFunction,
                               cleanupFunction);
    }
};

#define REGISTER_DERIVED_CLASS(TYPE, BASE)                                                                   \
public:                                                                                                      \
    typedef BASE Super;                                                                                      \
    static constexpr int kClassID = ClassID(TYPE);                                                           \
    static void RegisterClassInfo();                                                                         \
    int GetClassIDVirtual() const override;                                                                  \
                                                                                                             \
public:

#define IMPLEMENT_CLASS_WITH_CALLBACKS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP)                           \
    void TYPE::RegisterClassInfo()                                                                           \
    {                                                                                                        \
        RegisterClassFromTable<TYPE>();                                                                      \
    }                                                                                                        \
    int TYPE::GetClassIDVirtual() const                                                                      \
    {                                                                                                        \
        return kClassID;                                                                                     \
    }                                                                                                        \
    namespace                                                                                                \
    {                                                                                                        \
    ClassCallbacksRegistration gClassCallbacksRegistration_##TYPE(TYPE::kClassID, &TYPE::RegisterClassInfo,  \
                                                                  INITIALIZE, POST_INITIALIZE, CLEANUP);     \
    }

#define IMPLEMENT_CLASS(TYPE) IMPLEMENT_CLASS_WITH_CALLBACKS(TYPE, nullptr, nullptr, nullptr)
