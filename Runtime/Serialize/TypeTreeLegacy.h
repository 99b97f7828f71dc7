#pragma once
// The legacy encoding of a TypeTree in serialized files (format versions up to 9, and
// 11): the nodes in pre-order, each with NUL-terminated type and field names, its fields
// and its child count, in the file's byte order.
#include <cstdint>

class TypeTree;

// Fills the tree and advances data; false (tree reset, data not advanced) when the data
// ends early, a name is not terminated, or (reported) the nesting reaches 50 levels or a
// child count is negative or above 5000.
bool ReadTypeTreeLegacy(TypeTree& tree, const uint8_t*& data, const uint8_t* end, int fileVersion, bool swap);

// Either encoding, chosen by the file version: the blob for 10 and from 12, else legacy.
bool ReadTypeTree(TypeTree& tree, const uint8_t*& data, const uint8_t* end, int fileVersion, bool swap);
