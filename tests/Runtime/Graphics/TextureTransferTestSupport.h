#pragma once
// Whole-object writes and reads of the texture classes through the engine's passes.
#include <cstdint>
#include <vector>
#include "Runtime/Serialize/TypeTree.h"

class Object;

typedef std::vector<uint8_t> StoredBytes;

StoredBytes WriteStored(Object& object);
void BuildStoredTree(Object& object, TypeTree& tree);
// True when the pass read every byte without failing.
bool ReadStored(Object& object, const StoredBytes& bytes);
// bytes are in the other byte order.
bool ReadStoredSwapped(Object& object, const StoredBytes& bytes);
bool ReadStoredTolerant(Object& object, const StoredBytes& bytes, const TypeTree& tree, bool swapped = false);
// The object's stored bytes turned into the other byte order along its type tree.
StoredBytes WriteStoredOtherByteOrder(Object& object, TypeTree& tree);
