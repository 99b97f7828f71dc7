#pragma once
// Sets an object's stored fields by their stored names, for any class: the object is written
// by the engine's own write pass, its bytes are taken apart along its type tree, the named
// fields are changed and the bytes are read back by the engine's read pass. Script
// components take their script fields the same way.
#include <functional>
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Tools/PlayerDataBuilder/ContentSource.h"

class Object;

// Turns a reference value into the instance ID of its target; referenceType is the stored
// type ("PPtr<Transform>", "PPtr<$Ball>"). False with the reason when it names nothing
// fitting.
typedef std::function<bool(const ContentValue& reference, const char* referenceType, InstanceID& target,
                           std::string& error)>
    ContentReferenceResolver;

// False with the field's path and the reason, changing nothing, when a field is unknown, a
// value does not fit its field (kind, range, element count of a fixed structure) or a
// reference does not resolve; also when the class does not keep a value it was given.
bool SetStoredFields(Object& object, const ContentFields& fields, const ContentReferenceResolver& resolve,
                     std::string& error);
