#pragma once
// Whole-object operations over the stream passes: an object's stored state to and from a
// byte array, and copying the state of one object onto another of the same class.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class Object;

// Empties the array and writes the object into it; the array's storage is then exactly what
// was written. A write that cannot complete is reported ("Error while writing serialized data.").
void WriteObjectToVector(Object& object, dynamic_array<uint8_t>& data, uint32_t flags = 0);

// Reads the object from the array. A read that runs past the end or meets a count the data
// cannot hold is reported ("Error while reading serialized data.") and answers false; the
// object then gets back the state it had before, so nothing of the failed read is kept.
bool ReadObjectFromVector(Object& object, const dynamic_array<uint8_t>& data, uint32_t flags = 0);

// Copies the persistent state of source onto destination (in-memory copy, flag 0x4000) and
// runs the destination's after-load operation with mode 4. Objects of different classes, and
// script components whose scripts store different layouts, are refused with "Source and
// Destination Types do not match", changing nothing; so is a copy whose read fails (the
// destination keeps its state).
bool CopySerialized(Object& source, Object& destination);
