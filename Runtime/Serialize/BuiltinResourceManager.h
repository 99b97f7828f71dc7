#pragma once
// The table of the engine's own assets in the built-in resources file "Library/orvex
// default resources" (error and blit shaders, the default font, primitive meshes, the
// default GUI skin): rendering, text and GUI code fetch them by file name and class. The
// table is filled by the graphics initialisation and emptied by its clean-up; an object is
// loaded when it is first fetched. Main thread only.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class Object;

class BuiltinResourceManager
{
public:
    // The registered path of the built-in resources file.
    static const char* const kResourcePath;

    struct Resource
    {
        // Not owned: the names are the table's literals.
        const char* name;
        int32_t classID;
        int64_t localIdentifier;
        InstanceID instanceID;
    };

    BuiltinResourceManager();
    ~BuiltinResourceManager();
    BuiltinResourceManager(const BuiltinResourceManager&) = delete;
    BuiltinResourceManager& operator=(const BuiltinResourceManager&) = delete;

    // Adds one row: the class from its registered name (-1 when the class is not in the
    // build), the instance ID of (kResourcePath, local identifier). Used while filling.
    InstanceID RegisterResource(int64_t localIdentifier, const char* name, const char* className);
    // Fills the table with every built-in asset, sorts it by name (byte-wise) and class ID
    // and sets the initialised flag.
    void InitializeResources();
    // Destroys every row's object that is in memory and empties the table; the initialised
    // flag stays set.
    void DestroyResources();
    // DestroyResources, then back to the state before the first fill, for scopes that
    // load the table for a while and restore the process as they found it.
    void DestroyResourcesAndUninitialize();

    // The row's instance ID for exactly this name and class; 0 when there is none.
    InstanceID GetResourceInstanceID(int classID, const char* name) const;
    // The object, loaded from the built-in resources file when needed, when it derives from
    // the class. Otherwise the error "The resource <name> could not be loaded from the
    // resource file!" and null. Before initialisation only a few names are looked up; any
    // other answers null without a message.
    Object* GetResource(int classID, const char* name);
    template <class T> T* GetResource(const char* name)
    {
        return static_cast<T*>(GetResource(T::kClassID, name));
    }

    bool IsInitialized() const { return m_Initialized; }
    // The rows; sorted once the table is filled.
    const dynamic_array<Resource>& GetResources() const { return m_Resources; }

private:
    const Resource* FindResource(int classID, const char* name) const;

    dynamic_array<Resource> m_Resources;
    bool m_Initialized;
};

// The process-wide table: created at runtime start, destroyed at its stop.
BuiltinResourceManager& GetBuiltinResourceManager();
