#pragma once
// The type test of the loads that take a System.Type (resources, asset bundles): an object
// matches when its wrapper's class is the type or derives from it, so script classes and
// engine classes are asked the same way.
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class Object;

class ManagedTypeMatch
{
public:
    // A null type raises NullReferenceException "(null)".
    explicit ManagedTypeMatch(ManagedClass type);

    // The object's wrapper when it matches, else null.
    ManagedObject Matching(Object& object) const;
    // The same, else for a game object its first component of the type (the game object
    // itself only, inactive ones included), else null.
    ManagedObject MatchingOrComponent(Object& object) const;

private:
    ManagedClass m_Class;
};

// OrvexEngine.Object, the element class of the loads' arrays.
ManagedClass GetEngineObjectClass();
