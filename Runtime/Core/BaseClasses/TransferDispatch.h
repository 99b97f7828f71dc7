#pragma once
// The per-class table of transfer functions, one per pass. The passes live in the
// serialization library above this one: it instantiates each class's Transfer template
// for every pass and fills this table at start-up. An object's pass runs the function of
// its own class, or of its nearest ancestor that has one; with none it visits nothing.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class StreamWriteTransfer;
class StreamReadTransfer;
class PPtrRemapTransfer;
class TypeTreeBuildTransfer;
class SwappedStreamReadTransfer;
class TolerantReadTransfer;

// In the order of Object's virtual transfer operations.
enum TransferPassIndex
{
    kStreamWritePass = 0,
    kStreamReadPass = 1,
    kPPtrRemapPass = 2,
    kTypeTreeBuildPass = 3,
    kSwappedStreamReadPass = 4,
    kTolerantReadPass = 5,
    kTransferPassCount = 6,
};

template <class Pass> struct TransferPassIndexOf;
template <> struct TransferPassIndexOf<StreamWriteTransfer> { static constexpr int value = kStreamWritePass; };
template <> struct TransferPassIndexOf<StreamReadTransfer> { static constexpr int value = kStreamReadPass; };
template <> struct TransferPassIndexOf<PPtrRemapTransfer> { static constexpr int value = kPPtrRemapPass; };
template <> struct TransferPassIndexOf<TypeTreeBuildTransfer> { static constexpr int value = kTypeTreeBuildPass; };
template <> struct TransferPassIndexOf<SwappedStreamReadTransfer> { static constexpr int value = kSwappedStreamReadPass; };
template <> struct TransferPassIndexOf<TolerantReadTransfer> { static constexpr int value = kTolerantReadPass; };

template <class Pass> using ClassTransferFunction = void (*)(Object& object, Pass& transfer);

// Stored type-erased; the typed entry points below convert back to the pass's own type.
typedef void (*AnyClassTransferFunction)();

// Class IDs from 0 to kClassCount - 1; another ID is refused with an error. Null clears.
void SetClassTransferFunction(int classID, int pass, AnyClassTransferFunction function);
// The class's own function for the pass, or null.
AnyClassTransferFunction GetOwnClassTransferFunction(int classID, int pass);
// The function of the class or of its nearest ancestor that has one; null when none has.
AnyClassTransferFunction FindClassTransferFunction(int classID, int pass);
// Empties the whole table.
void ClearClassTransferFunctions();

template <class Pass> void RegisterClassTransferFunction(int classID, ClassTransferFunction<Pass> function)
{
    SetClassTransferFunction(classID, TransferPassIndexOf<Pass>::value,
                             reinterpret_cast<AnyClassTransferFunction>(function));
}

// Runs the object's function for the pass; false when its class and all its ancestors have none.
template <class Pass> bool DispatchClassTransfer(int classID, Object& object, Pass& transfer)
{
    AnyClassTransferFunction found = FindClassTransferFunction(classID, TransferPassIndexOf<Pass>::value);
    if (found == nullptr)
        return false;
    reinterpret_cast<ClassTransferFunction<Pass>>(found)(object, transfer);
    return true;
}
