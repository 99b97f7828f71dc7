#pragma once
// The serialized file's read of one object whose stored type tree differs from the running
// engine's: the layout-tolerant pass over the object's stored bytes.
#include <cstddef>
#include <cstdint>

class Object;
class TypeTree;
class CacheReaderBase;

// Reads [start, start + size) of the cacher into the object by field name, guided by the
// stored tree, with the transfer flags. Answers size; more than size when the stored data
// could not be walked inside those bytes (the pass has then reported the file corrupted).
size_t ReadObjectLayoutTolerant(Object& object, const TypeTree& storedTree, CacheReaderBase& cacher,
                                size_t start, size_t size, uint32_t flags);
