#pragma once
// An image: a named set of classes, as one assembly holds them. Images exist once per name
// for the whole run; classes join them as they register.
#include <cstddef>
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class ScriptingImage
{
public:
    explicit ScriptingImage(const char* name);
    ScriptingImage(const ScriptingImage&) = delete;
    ScriptingImage& operator=(const ScriptingImage&) = delete;
    ~ScriptingImage();

    // The assembly's file name, with its ".dll" extension.
    const char* GetName() const { return m_Name; }
    // Exact, case-sensitive; null when the image has no such class.
    ScriptingClass* FindClass(const char* namespaceName, const char* name) const;
    size_t GetClassCount() const;
    ScriptingClass* GetClass(size_t index) const;
    // A second class of the same namespace and name is refused with an error.
    bool AddClass(ScriptingClass* klass);

private:
    struct Classes;
    const char* m_Name;
    Classes* m_Classes;
};

// The image of that name, made on first use.
ScriptingImage* GetOrCreateScriptingImage(const char* name);
// Null when no class has registered into an image of that name.
ScriptingImage* FindScriptingImage(const char* name);
// Every image, in the order they were made.
size_t GetScriptingImageCount();
ScriptingImage* GetScriptingImage(size_t index);
// The image of the core class library (System namespaces, the generic list).
ScriptingImage* GetCoreLibraryImage();
