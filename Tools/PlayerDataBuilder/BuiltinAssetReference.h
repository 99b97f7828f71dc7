#pragma once
// Sources name a few of the built-in resources as assets (the default font and its
// materials, for text boxes). The file being written then refers to the built-in resources
// file's object; an object of the resource's class stands for it while the file is written.
#include <string>
#include <vector>

class Object;
class ObjectFileWriter;

// The resources sources may name, by the name and class of the built-in resource table.
bool IsBuiltinAssetName(const std::string& name, const std::string& className);
// The stand-in, named in the writer as the built-in object; it joins standIns, which the
// caller destroys after writing. Null with the reason for a name sources may not use.
Object* MakeBuiltinAssetReference(const std::string& name, const std::string& className, ObjectFileWriter& writer,
                                  std::vector<Object*>& standIns, std::string& reason);
