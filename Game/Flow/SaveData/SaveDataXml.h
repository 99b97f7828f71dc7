#pragma once
// The save file's XML form: element and attribute names, order and value forms of the
// stored schema, written by hand so the bytes stay what earlier files hold.
#include <cstddef>
#include <string>

namespace Game
{
struct SaveDataContainer;

// The document: indented, no XML declaration, no namespace declarations.
std::string WriteSaveDataXml(const SaveDataContainer& container);

// Reads a document (a UTF-8 byte-order mark is accepted). False with the reason in *error
// for text that is no XML, a root other than "SaveDataCollection" or a value that does not
// read as its type; *container is then left as it was.
bool ReadSaveDataXml(const char* data, size_t size, SaveDataContainer* container, std::string* error);
} // namespace Game
