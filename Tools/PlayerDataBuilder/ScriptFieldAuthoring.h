#pragma once
// Sets the fields of a script component's instance by name, so that the data builder and
// tests can author game objects with script components before writing them out.
#include <string>

class MonoBehaviour;
class Object;
class ScriptValue;

// Booleans, integers, floats, chars and strings take a value of their kind (integers within
// range); reference fields take an object value of the field's class or null. False with
// the reason when the component has no instance, the field does not exist or the value
// does not fit it; nothing changes then.
bool SetScriptFieldValue(MonoBehaviour& component, const char* fieldName, const ScriptValue& value, std::string& error);
// A reference field set to the engine object's managed wrapper (null clears it).
bool SetScriptFieldObject(MonoBehaviour& component, const char* fieldName, Object* object, std::string& error);
