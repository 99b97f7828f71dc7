#pragma once
// Registers rows of the class table that have no code in a test's libraries, with their
// bases, without factory, so that derivation through the real hierarchy can be tested.
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

inline void RegisterClassTableRows(const std::vector<int>& classIDs)
{
    for (int classID : classIDs)
    {
        // Bases first: the record links to the base's record only when that exists.
        std::vector<const RegisteredClassRow*> chain;
        for (const RegisteredClassRow* row = FindRegisteredClassRow(classID); row != nullptr;
             row = FindRegisteredClassRow(row->baseClassID))
            chain.push_back(row);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        {
            if (Object::ClassIDToRTTI((*it)->classID) == nullptr)
                Object::RegisterClass((*it)->classID, (*it)->baseClassID, (*it)->className, sizeof(Object), nullptr,
                                      (*it)->isAbstract);
        }
    }
    Object::InitializeAllClasses();
}
