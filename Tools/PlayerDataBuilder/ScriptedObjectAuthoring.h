#pragma once
// Game objects with a script component of the game's assembly whose fields the builder sets
// by name, the way it authors settings: the component is bound to its script class in a
// script host of the builder's own, its fields set, and it is written with its fields.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptValue.h"

class MonoScript;
class Object;
class ObjectFileWriter;
class ScriptingManagerServices;
namespace Orvex
{
class GameObject;
}

struct ScriptedObjectSettings
{
    // The game object's name.
    std::string name;
    // A class of "Game.dll", namespace Game, defined before the build.
    std::string scriptClass;
    // Field name and value, set in this order (as SetScriptFieldValue takes them).
    std::vector<std::pair<std::string, ScriptValue>> fields;
    // Field name and the name of another scripted object of the same file: the field
    // references that game object.
    std::vector<std::pair<std::string, std::string>> references;
};

// A script manager over the build's assemblies while it lives, unless one with loaded
// assemblies runs already (then that one serves and stays). A script manager made only to be
// written into a file takes the manager's place when made; the host's serves while it
// lives, and the previous one is put back after.
class BuilderScriptHost
{
public:
    BuilderScriptHost();
    ~BuilderScriptHost();
    BuilderScriptHost(const BuilderScriptHost&) = delete;
    BuilderScriptHost& operator=(const BuilderScriptHost&) = delete;

private:
    bool m_Started = false;
    ScriptingManagerServices* m_PreviousServices = nullptr;
    Object* m_PreviousManager = nullptr;
};

class ScriptedObjects
{
public:
    ScriptedObjects() = default;
    // Destroys what it made.
    ~ScriptedObjects();
    ScriptedObjects(const ScriptedObjects&) = delete;
    ScriptedObjects& operator=(const ScriptedObjects&) = delete;

    // Adds each object (a Transform and the script component) to the writer, its script
    // asset made by makeScript. False with the reason, naming the object, when a class is
    // not found, a field does not exist or a value does not fit it.
    bool Add(ObjectFileWriter& writer, const std::vector<ScriptedObjectSettings>& objects,
             const std::function<MonoScript*(const char* className)>& makeScript, std::string& error);

private:
    // Made with the first object; the destructor destroys the objects before it.
    std::unique_ptr<BuilderScriptHost> m_Host;
    std::vector<Orvex::GameObject*> m_GameObjects;
};
