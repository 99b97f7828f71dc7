#pragma once
// The script mapper's entries for the built-in shaders, which the player finds by name: each
// names the shader in the built-in resources file, so the main data refers into that file. The
// few found by name that the built-in resources do not hold are stored in the main data.
#include <string>
#include <vector>

class Object;
class ObjectFileWriter;
class ScriptMapper;

class BuiltinShaderNames
{
public:
    BuiltinShaderNames() = default;
    // The stand-ins go once the file is written.
    ~BuiltinShaderNames();
    BuiltinShaderNames(const BuiltinShaderNames&) = delete;
    BuiltinShaderNames& operator=(const BuiltinShaderNames&) = delete;

    // Adds the entries to the mapper; the writer stores them as references into the resources,
    // or as the main data's own shaders. False with the reason when a shader source is missing.
    bool Add(ScriptMapper& mapper, ObjectFileWriter& writer, std::string& error);

private:
    std::vector<Object*> m_StandIns;
};
