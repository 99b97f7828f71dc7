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
// with its initialise, post-initialise and cleanup functions (each may be null); classes
// above the core whose fields are stored use IMPLEMENT_SERIALIZED_CLASS
// (ClassTransferRegistration.h). Name, base, abstract flag and library come from the
// class's row in RegisteredClasses.h; the library's registration call records the class.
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

#define REGISTER_DERIVED_CLASS(TYPE, BASE)                                                                   \
public:                                                                                                      \
    typedef BASE Super;                                                                                      \
    static constexpr int kClassID = ClassID(TYPE);                                                           \
    static void RegisterClassInfo();                                                                         \
    int GetClassIDVirtual() const override;                                                                  \
                                                                                                             \
public:

// The class's record function, called by its library's registration
// (LibraryClassRegistration.h); MORE runs after the callbacks are recorded.
#define ORVEX_IMPLEMENT_CLASS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP, MORE)                               \
    void TYPE::RegisterClassInfo()                                                                           \
    {                                                                                                        \
        RegisterClassFromTable<TYPE>();                                                                      \
    }                                                                                                        \
    int TYPE::GetClassIDVirtual() const                                                                      \
    {                                                                                                        \
        return kClassID;                                                                                     \
    }                                                                                                        \
    static_assert(kRegisteredClassRows[FindRegisteredClassRowIndex(TYPE::kClassID)].library !=              \
                      ClassLibrary::None,                                                                    \
                  "the class's row in RegisteredClasses.h names no library");                                \
    extern "C" void OrvexRecordClass_##TYPE()                                                                \
    {                                                                                                        \
        RecordClassCallbacks(TYPE::kClassID, &TYPE::RegisterClassInfo, INITIALIZE, POST_INITIALIZE, CLEANUP); \
        MORE                                                                                                 \
    }

#define IMPLEMENT_CLASS_WITH_CALLBACKS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP)                           \
    ORVEX_IMPLEMENT_CLASS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP, )

#define IMPLEMENT_CLASS(TYPE) IMPLEMENT_CLASS_WITH_CALLBACKS(TYPE, nullptr, nullptr, nullptr)
