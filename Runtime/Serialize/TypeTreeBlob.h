#pragma once
// The blob encoding of a TypeTree in serialized files: node count, string-buffer size,
// the 24-byte node records and the local string buffer, in the file's byte order.
#include <cstdint>

template <class T> class dynamic_array;
class TypeTree;

// Appends the tree's blob; with swap the counts and the multi-byte node fields are reversed.
void WriteTypeTreeBlob(const TypeTree& tree, dynamic_array<uint8_t>& output, bool swap);

// Fills the tree from a blob at data and advances it; false (tree reset, data not
// advanced) when a count is negative, the blob does not fit before end, or its nodes do
// not form one tree in pre-order (no nodes, a second root, a level skipped).
bool ReadTypeTreeBlob(TypeTree& tree, const uint8_t*& data, const uint8_t* end, bool swap);
