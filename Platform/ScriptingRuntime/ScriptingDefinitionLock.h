#pragma once
// The runtime's lock over class definitions and images: recursive, so a class being defined
// may define the classes its members name.

class ScriptingDefinitionLock
{
public:
    ScriptingDefinitionLock();
    ~ScriptingDefinitionLock();
    ScriptingDefinitionLock(const ScriptingDefinitionLock&) = delete;
    ScriptingDefinitionLock& operator=(const ScriptingDefinitionLock&) = delete;
};

// A copy of the text kept for the whole run (names of classes made at run time).
const char* InternScriptName(const char* text);
