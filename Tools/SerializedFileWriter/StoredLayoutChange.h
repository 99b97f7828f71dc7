#pragma once
// An object's stored layout as another build of its class would have written it: two root
// fields that trade places and an extra "int" root field. The reader then finds the stored
// type tree unlike the running one and must read the object by field name.
#include <cstdint>
#include <string>
#include <vector>

class TypeTree;

struct StoredLayoutChange
{
    // Root fields that trade places; empty: none.
    std::string swappedFirst;
    std::string swappedSecond;
    // An extra "int" root field, stored right before the root field extraBefore (at the
    // end when that is empty); empty name: none.
    std::string extraName;
    std::string extraBefore;
    int32_t extraValue = 0;
};

// Changes the tree and, when given, the data (the running byte order) to match. False, with
// both unchanged, when a named field is not a root field, the data does not match the tree,
// or a moved field would land at another 4-byte alignment than it was written at.
bool ApplyStoredLayoutChange(const StoredLayoutChange& change, TypeTree& tree, std::vector<uint8_t>* data);
