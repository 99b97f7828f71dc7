#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include <cstdio>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Constant-initialised: usable by static initialisers in any order. Filled at start-up
// and only read afterwards.
AnyClassTransferFunction gClassTransferFunctions[kClassCount][kTransferPassCount] = {};

bool IsTableClassID(int classID)
{
    return classID >= 0 && classID < kClassCount;
}

bool IsPass(int pass)
{
    return pass >= 0 && pass < kTransferPassCount;
}

// The registry's base when the class is registered there, else the class table's; -1 when
// the class has no base.
int BaseClassOf(int classID)
{
    if (Object::ClassIDToRTTI(classID) != nullptr)
        return classID == 0 ? -1 : Object::GetSuperClassID(classID);
    if (const RegisteredClassRow* row = FindRegisteredClassRow(classID))
        return row->baseClassID;
    return -1;
}
} // namespace

void SetClassTransferFunction(int classID, int pass, AnyClassTransferFunction function)
{
    if (!IsTableClassID(classID) || !IsPass(pass))
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Cannot register a transfer function for class %d, pass %d",
                      classID, pass);
        ErrorString(message);
        return;
    }
    gClassTransferFunctions[classID][pass] = function;
}

AnyClassTransferFunction GetOwnClassTransferFunction(int classID, int pass)
{
    if (!IsTableClassID(classID) || !IsPass(pass))
        return nullptr;
    return gClassTransferFunctions[classID][pass];
}

AnyClassTransferFunction FindClassTransferFunction(int classID, int pass)
{
    if (!IsPass(pass))
        return nullptr;
    // Bounded: a malformed base chain cannot loop.
    for (int depth = 0; depth < kClassCount && classID >= 0; ++depth)
    {
        if (AnyClassTransferFunction function = GetOwnClassTransferFunction(classID, pass))
            return function;
        if (classID == 0)
            break;
        classID = BaseClassOf(classID);
    }
    return nullptr;
}

void ClearClassTransferFunctions()
{
    for (auto& row : gClassTransferFunctions)
        for (AnyClassTransferFunction& function : row)
            function = nullptr;
}
