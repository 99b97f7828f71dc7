#pragma once
// A class of the scripting runtime: names, image, parent, flags, attributes, the members it
// declares in declaration order, and how its instances and values are made.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

// A runtime type: element-type code plus class.
struct ScriptingType
{
    int32_t typeCode;
    ScriptingClass* klass;
};

// An attribute on a class, method or field: its class and the types it names
// (RequireComponent(typeof(A), typeof(B)) names two).
struct ScriptingAttribute
{
    ScriptingClass* attributeClass;
    std::vector<ScriptingClass*> typeArguments;
};

// How values of a value type are made, copied and destroyed, as array elements, boxes and
// fields. The heap walk finds their references through their registered fields.
struct ScriptingValueOps
{
    void (*construct)(void* value);
    void (*destroy)(void* value);
    void (*copy)(void* destination, const void* source);
};

// Makes a new instance of the class with its members' initial values, on the heap.
typedef ScriptingObject* (*ScriptingObjectFactory)(ScriptingClass* klass);

class ScriptingClass
{
public:
    ScriptingClass(ScriptingImage* image, const char* namespaceName, const char* name, ScriptingClass* parent,
                   uint32_t typeAttributes, uint32_t kinds, int32_t typeCode);
    ScriptingClass(const ScriptingClass&) = delete;
    ScriptingClass& operator=(const ScriptingClass&) = delete;
    ~ScriptingClass();

    const char* GetName() const { return m_Name; }
    const char* GetNamespace() const { return m_Namespace; }
    ScriptingImage* GetImage() const { return m_Image; }
    ScriptingClass* GetParent() const { return m_Parent; }
    uint32_t GetTypeAttributes() const { return m_TypeAttributes; }
    uint32_t GetKinds() const { return m_Kinds; }
    bool IsValueType() const { return (m_Kinds & kClassKindValueType) != 0; }
    bool IsEnum() const { return (m_Kinds & kClassKindEnum) != 0; }
    bool IsArray() const { return (m_Kinds & kClassKindArray) != 0; }
    bool IsInterface() const { return (m_TypeAttributes & kTypeAttributeInterface) != 0; }
    bool IsAbstract() const { return (m_TypeAttributes & kTypeAttributeAbstract) != 0; }
    bool IsGenericDefinition() const { return (m_Kinds & kClassKindGenericDefinition) != 0; }
    bool IsGenericInstance() const { return (m_Kinds & kClassKindGenericInstance) != 0; }
    bool IsEngineObjectClass() const { return (m_Kinds & kClassKindEngineObject) != 0; }

    // The class's own type (value type, class, array, a primitive's code).
    const ScriptingType* GetType() const { return &m_Type; }
    // Arrays: the element class; enums: the underlying class; any other class: itself.
    ScriptingClass* GetElementClass() const { return m_ElementClass != nullptr ? m_ElementClass : const_cast<ScriptingClass*>(this); }
    int GetRank() const { return m_Rank; }
    // Bytes one value takes as an array element or field: the value's size for value types,
    // a pointer for references.
    size_t GetValueSize() const { return m_ValueSize; }
    const ScriptingValueOps* GetValueOps() const { return m_ValueOps; }
    ScriptingObjectFactory GetFactory() const { return m_Factory; }
    ScriptingClass* GetGenericDefinition() const { return m_GenericDefinition; }
    ScriptingClass* GetGenericArgument() const { return m_GenericArgument; }

    // Declared by this class only, in declaration order.
    const std::vector<ScriptingMethod*>& GetMethods() const { return m_Methods; }
    const std::vector<ScriptingField*>& GetFields() const { return m_Fields; }
    const std::vector<ScriptingClass*>& GetInterfaces() const { return m_Interfaces; }
    const std::vector<ScriptingAttribute>& GetAttributes() const { return m_Attributes; }

    // Equal to the base, derived from it, or implementing it when it is an interface.
    bool IsSubclassOf(const ScriptingClass* base) const;
    // Attributes of the class itself whose class is or derives from the given one.
    bool HasAttribute(const ScriptingClass* attributeClass) const;
    const ScriptingAttribute* FindAttribute(const ScriptingClass* attributeClass) const;

    // Exact, case-sensitive name; parameter count -1 takes any; flags are
    // ScriptingMethodSearchFlags. Without kMethodSearchThisClassOnly the bases follow.
    ScriptingMethod* FindMethod(const char* name, int parameterCount, int flags = 0) const;
    // This class, then its bases.
    ScriptingField* FindField(const char* name) const;

    // The array class of this element class and rank, made on first use.
    ScriptingClass* GetArrayClass(int rank = 1);

    // Filled while the class is registered.
    void AddMethod(ScriptingMethod* method);
    void AddField(ScriptingField* field);
    void AddInterface(ScriptingClass* interfaceClass);
    void AddAttribute(const ScriptingAttribute& attribute);
    void SetFactory(ScriptingObjectFactory factory) { m_Factory = factory; }
    void SetValueLayout(size_t valueSize, const ScriptingValueOps* ops);
    void SetElementClass(ScriptingClass* elementClass, int rank);
    void SetGenericInstance(ScriptingClass* definition, ScriptingClass* argument);
    void AddKinds(uint32_t kinds) { m_Kinds |= kinds; }

private:
    ScriptingImage* m_Image;
    const char* m_Namespace;
    const char* m_Name;
    ScriptingClass* m_Parent;
    uint32_t m_TypeAttributes;
    uint32_t m_Kinds;
    ScriptingType m_Type;
    ScriptingClass* m_ElementClass;
    int m_Rank;
    size_t m_ValueSize;
    const ScriptingValueOps* m_ValueOps;
    ScriptingObjectFactory m_Factory;
    ScriptingClass* m_GenericDefinition;
    ScriptingClass* m_GenericArgument;
    std::vector<ScriptingMethod*> m_Methods;
    std::vector<ScriptingField*> m_Fields;
    std::vector<ScriptingClass*> m_Interfaces;
    std::vector<ScriptingAttribute> m_Attributes;
    std::vector<ScriptingClass*> m_ArrayClasses; // by rank - 1
};

// The full name of a class ("System.Int32", "Game.Ball", "System.Single[]").
// Written into out (cut to capacity, always terminated); returns the full length.
size_t FormatScriptClassFullName(const ScriptingClass* klass, char* out, size_t capacity);
