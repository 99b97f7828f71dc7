#pragma once
// Back-end classes by name: the native managers create a module's back end from the class
// name its configuration gives. A factory answers null when the back end cannot work with
// the settings (a required one missing).
#include <functional>
#include <memory>
#include <string>
#include "Services/iOS/Core/BackendData.h"

class NativeBackend;

typedef std::function<std::shared_ptr<NativeBackend>(const std::string& moduleIdentifier, const BackendData* data)>
    BackendFactory;

// A second factory of the same name replaces the first.
void RegisterBackendFactory(const std::string& className, BackendFactory factory);
void UnregisterBackendFactory(const std::string& className);
// Null when no class bears the name.
const BackendFactory* FindBackendFactory(const std::string& className);

// Registers the back ends of the services that ship (done once by the entry points).
void RegisterBuiltInBackendFactories();
