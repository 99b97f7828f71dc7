#pragma once
// A scripting host for the player tests: values are records kept by the fake, classes are
// names it was told about, and every call is written to a log in order.
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Player/PlayerScriptingServices.h"

namespace playertest
{
class FakePlayerScripting : public PlayerScriptingServices
{
public:
    struct Value
    {
        std::string kind;
        std::string text;
        std::vector<ScriptingObjectPtr> elements;
    };

    FakePlayerScripting() { SetPlayerScriptingServices(this); }
    ~FakePlayerScripting() override { SetPlayerScriptingServices(nullptr); }

    ScriptingObjectPtr CreateBoxedInt(int32_t value) override { return Make("int", std::to_string(value)); }
    ScriptingObjectPtr CreateBoxedFloat(float value) override
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", double(value));
        return Make("float", text);
    }
    ScriptingObjectPtr CreateStringFromUTF8(const char* bytes, int32_t length) override
    {
        return Make("string", std::string(bytes, size_t(length)));
    }
    ScriptingObjectPtr CreateObjectArray(int32_t length) override
    {
        ScriptingObjectPtr array = Make("array", "");
        ValueOf(array).elements.assign(size_t(length), nullptr);
        return array;
    }
    void SetObjectArrayElement(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr value) override
    {
        ValueOf(array).elements.at(size_t(index)) = value;
    }

    bool SendScriptMessageToGameObject(Orvex::GameObject& gameObject, const char* methodName,
                                       ScriptingObjectPtr argument) override
    {
        const std::string name = gameObject.GetName();
        calls.push_back(name + "." + methodName + "(" + Describe(argument) + ")");
        if (onMessage)
            onMessage(name, methodName);
        return receivers.count(name + "." + methodName) != 0;
    }

    ScriptingClassPtr FindClass(const char* assemblyName, const char* namespaceName, const char* className) override
    {
        const std::string key = std::string(namespaceName) + "." + className;
        lookups.push_back(std::string(assemblyName) + ":" + key);
        auto it = classes.find(key);
        return it != classes.end() ? reinterpret_cast<ScriptingClassPtr>(const_cast<std::string*>(&*it)) : nullptr;
    }
    void InvokeStaticMethod(ScriptingClassPtr klass, const char* methodName) override
    {
        calls.push_back(*reinterpret_cast<std::string*>(klass) + "::" + methodName);
    }

    void SendMouseEvents(int32_t mouseUsed) override
    {
        calls.push_back("SendMouseEvents.DoSendMouseEvents(" + std::to_string(mouseUsed) + ",1)");
        if (onMessage)
            onMessage("SendMouseEvents", "DoSendMouseEvents");
    }

    // "null", "int:5", "float:1.5", "string:abc", "array[int:1,int:2]".
    std::string Describe(ScriptingObjectPtr object)
    {
        if (object == nullptr)
            return "null";
        const Value& value = ValueOf(object);
        if (value.kind != "array")
            return value.kind + ":" + value.text;
        std::string text = "array[";
        for (size_t i = 0; i < value.elements.size(); ++i)
            text += (i ? "," : "") + Describe(value.elements[i]);
        return text + "]";
    }

    void AddClass(const std::string& namespaceName, const std::string& className)
    {
        classes.insert(namespaceName + "." + className);
    }

    std::vector<std::string> calls;
    std::vector<std::string> lookups;
    // "GameObjectName.Method" pairs that have a receiver.
    std::set<std::string> receivers;
    std::set<std::string> classes;
    std::function<void(const std::string&, const std::string&)> onMessage;

private:
    ScriptingObjectPtr Make(const char* kind, const std::string& text)
    {
        m_Values.push_back(Value{kind, text, {}});
        return reinterpret_cast<ScriptingObjectPtr>(&m_Values.back());
    }
    Value& ValueOf(ScriptingObjectPtr object) { return *reinterpret_cast<Value*>(object); }

    std::deque<Value> m_Values;
};
} // namespace playertest
