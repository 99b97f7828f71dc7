#pragma once
// Puts the class registry back as it was when made: a fixture that registers classes of
// its own holds one, so the next test sees the registry the libraries made.
#include "Runtime/Core/BaseClasses/ClassRegistry.h"

class ClassRegistryRestore
{
public:
    ClassRegistryRestore() : m_State(SaveClassRegistryState()) {}
    ~ClassRegistryRestore() { RestoreClassRegistryState(m_State); }
    ClassRegistryRestore(const ClassRegistryRestore&) = delete;
    ClassRegistryRestore& operator=(const ClassRegistryRestore&) = delete;

private:
    ClassRegistryState* m_State;
};
