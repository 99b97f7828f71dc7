#pragma once
// Instantiates a class's Transfer template for the six passes and enters the results in
// the object model's dispatch table. For sources that define classes or register them at
// start-up only: it brings in every pass.
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

// The type name of the root node "Base": the registered name of the class whose function
// runs, so a class without fields of its own shows its nearest registered ancestor's.
template <class T> constexpr const char* ClassTransferTypeName()
{
    constexpr int row = FindRegisteredClassRowIndex(T::kClassID);
    static_assert(row >= 0, "the class has no row in RegisteredClasses.h");
    return kRegisteredClassRows[row].className;
}

// The type-tree and layout-tolerant passes wrap the fields in "Base"; the others visit
// them directly.
template <class T, class Pass> void TransferOfClass(Object& object, Pass& transfer)
{
    T& self = static_cast<T&>(object);
    if constexpr (std::is_same_v<Pass, TypeTreeBuildTransfer>)
    {
        transfer.BeginTransfer("Base", ClassTransferTypeName<T>(), &object, 0);
        self.Transfer(transfer);
        transfer.EndTransfer();
    }
    else if constexpr (std::is_same_v<Pass, TolerantReadTransfer>)
    {
        if (transfer.BeginTransfer("Base", ClassTransferTypeName<T>(), nullptr, true) == 0)
            return;
        self.Transfer(transfer);
        transfer.EndTransfer();
    }
    else
        self.Transfer(transfer);
}

template <class T> void RegisterClassTransfers()
{
    RegisterClassTransferFunction<StreamWriteTransfer>(T::kClassID, &TransferOfClass<T, StreamWriteTransfer>);
    RegisterClassTransferFunction<StreamReadTransfer>(T::kClassID, &TransferOfClass<T, StreamReadTransfer>);
    RegisterClassTransferFunction<PPtrRemapTransfer>(T::kClassID, &TransferOfClass<T, PPtrRemapTransfer>);
    RegisterClassTransferFunction<TypeTreeBuildTransfer>(T::kClassID, &TransferOfClass<T, TypeTreeBuildTransfer>);
    RegisterClassTransferFunction<SwappedStreamReadTransfer>(T::kClassID,
                                                             &TransferOfClass<T, SwappedStreamReadTransfer>);
    RegisterClassTransferFunction<TolerantReadTransfer>(T::kClassID, &TransferOfClass<T, TolerantReadTransfer>);
}

// The IMPLEMENT_CLASS line of a class with stored fields above the core: its record
// function also enters its transfer functions in the dispatch table.
#define IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP)                \
    ORVEX_IMPLEMENT_CLASS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP, RegisterClassTransfers<TYPE>();)

#define IMPLEMENT_SERIALIZED_CLASS(TYPE) IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(TYPE, nullptr, nullptr, nullptr)
