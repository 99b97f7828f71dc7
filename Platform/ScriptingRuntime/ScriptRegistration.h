#pragma once
// Registration of script classes, structs and enums beside their C++ definitions: one macro
// names the class, then one line per method and field (see ScriptingRuntime.h).
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptListedCall.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"

// Where a class's definition is kept: constant-initialised, so that a class whose members
// name the class itself (a Ref<Node> field of Node) finds it while it is being described.
struct ScriptClassSlot
{
    std::atomic<ScriptingClass*> published{nullptr};
    ScriptingClass* pending = nullptr;
};

struct ScriptClassDefinition
{
    const char* imageName;
    const char* namespaceName;
    const char* name;
    ScriptingClass* (*parent)();
    uint32_t typeAttributes;
    uint32_t kinds;
    int32_t typeCode;
    ScriptingObjectFactory factory;
    size_t valueSize;
    const ScriptingValueOps* valueOps;
    ScriptingClass* elementClass;
    void (*describe)(ScriptingClass* klass);
};

// Makes the class once, under the runtime's definition lock: parent first, then the class,
// its description, and its entry in the image. A second class of the same name in the same
// image is reported and kept out of the image.
ScriptingClass* DefineScriptClassOnce(ScriptClassSlot& slot, const ScriptClassDefinition& definition);

template <class T> ScriptingObject* MakeScriptObjectOf(ScriptingClass*)
{
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        return nullptr;
    else
    {
        T* object = new T();
        MarkScriptHeapObject(object);
        return object;
    }
}

template <class T> struct ScriptValueOpsOf
{
    static void Construct(void* value) { new (value) T(); }
    static void Destroy(void* value) { static_cast<T*>(value)->~T(); }
    static void Copy(void* destination, const void* source) { *static_cast<T*>(destination) = *static_cast<const T*>(source); }
    static const ScriptingValueOps kOps;
};
template <class T>
const ScriptingValueOps ScriptValueOpsOf<T>::kOps = {&Construct, &Destroy, &Copy};

template <class F> struct ScriptFunctionSignature;
template <class R, class... P> struct ScriptFunctionSignature<R (*)(P...)>
{
    using Return = R;
    using Parameters = std::tuple<std::remove_cv_t<std::remove_reference_t<P>>...>;
    static constexpr bool kIsStatic = true;
};
template <class C, class R, class... P> struct ScriptFunctionSignature<R (C::*)(P...)>
{
    using Return = R;
    using Parameters = std::tuple<std::remove_cv_t<std::remove_reference_t<P>>...>;
    static constexpr bool kIsStatic = false;
};
template <class C, class R, class... P> struct ScriptFunctionSignature<R (C::*)(P...) const>
{
    using Return = R;
    using Parameters = std::tuple<std::remove_cv_t<std::remove_reference_t<P>>...>;
    static constexpr bool kIsStatic = false;
};

template <class Tuple, size_t... I>
std::vector<const ScriptingType*> ScriptParameterTypes(std::index_sequence<I...>)
{
    return {ScriptTypeOf<std::tuple_element_t<I, Tuple>>()...};
}

// A method whose invoker unboxes each argument to its C++ parameter type and boxes the result.
template <class T, class F> class ScriptMethodOf final : public ScriptingMethod
{
    using Signature = ScriptFunctionSignature<F>;
    using Return = typename Signature::Return;
    using Parameters = typename Signature::Parameters;
    static constexpr size_t kCount = std::tuple_size_v<Parameters>;

public:
    static constexpr bool kHasDirectCall = kCount == 0 && std::is_void_v<Return> && !Signature::kIsStatic;

    // A method known only at run time calls through the stored member pointer; directCall,
    // when given, is the method's own typed call.
    ScriptMethodOf(const char* name, ScriptingClass* declaringClass, F function, DirectCall directCall = nullptr,
                   ListedCall listedCall = nullptr, ListedCall exactListedCall = nullptr)
        : ScriptingMethod(name, declaringClass, Signature::kIsStatic, ReturnType(),
                          ScriptParameterTypes<Parameters>(std::make_index_sequence<kCount>())),
          m_Function(function)
    {
        if constexpr (kHasDirectCall)
        {
            SetDirectCall(directCall != nullptr ? directCall : &CallWithoutArguments);
            SetListedCall(listedCall);
            if (exactListedCall != nullptr)
                SetExactListedCall(exactListedCall, typeid(T));
        }
    }

    ScriptValue Invoke(ScriptingObject* self, const ScriptValue* arguments) const override
    {
        return Call(self, arguments, std::make_index_sequence<kCount>());
    }

private:
    static void CallWithoutArguments(const ScriptingMethod& method, ScriptingObject* self)
    {
        (static_cast<T*>(self)->*static_cast<const ScriptMethodOf&>(method).m_Function)();
    }

    static const ScriptingType* ReturnType()
    {
        if constexpr (std::is_void_v<Return>)
            return nullptr;
        else
            return ScriptTypeOf<Return>();
    }

    template <size_t... I> ScriptValue Call(ScriptingObject* self, const ScriptValue* arguments, std::index_sequence<I...>) const
    {
        // Braced initialisation converts the arguments left to right.
        Parameters values{ScriptTypeTraits<std::tuple_element_t<I, Parameters>>::FromValue(arguments[I])...};
        (void)arguments;
        if constexpr (Signature::kIsStatic)
        {
            (void)self;
            if constexpr (std::is_void_v<Return>)
            {
                m_Function(std::get<I>(values)...);
                return ScriptValue();
            }
            else
                return ScriptTypeTraits<std::remove_cv_t<std::remove_reference_t<Return>>>::ToValue(m_Function(std::get<I>(values)...));
        }
        else
        {
            T* target = static_cast<T*>(self);
            if constexpr (std::is_void_v<Return>)
            {
                (target->*m_Function)(std::get<I>(values)...);
                return ScriptValue();
            }
            else
                return ScriptTypeTraits<std::remove_cv_t<std::remove_reference_t<Return>>>::ToValue((target->*m_Function)(std::get<I>(values)...));
        }
    }

    F m_Function;
};

// The typed call of one registered method: the function is a constant, so the call is the
// method's own (its virtual slot for a virtual) with nothing read from the method object.
template <class T, auto Function> void CallScriptMethodWithoutArguments(const ScriptingMethod&, ScriptingObject* self)
{
    (static_cast<T*>(self)->*Function)();
}

// The typed call as a callable: through the member pointer, so a virtual dispatches.
template <class T, auto Function> struct DispatchingScriptCall
{
    void operator()(T* self) const { (self->*Function)(); }
};

// A listed call: Call (a callable on a T*: DispatchingScriptCall, or the class's function by
// its qualified name for an object of exactly T) inside the catch; the list's scope holds the
// frame.
template <class T, class Call> void CallListedScriptMethod(void* owner, const void*, void* self) noexcept
{
    try
    {
        Call()(static_cast<T*>(static_cast<ScriptingObject*>(self)));
    }
    catch (...)
    {
        ReportScriptListedCallFailure(owner);
    }
}

template <class T> class ScriptClassBuilder
{
public:
    using Type = T;
    explicit ScriptClassBuilder(ScriptingClass* klass) : m_Class(klass) {}
    ScriptingClass* GetClass() const { return m_Class; }

    // Instance or static, by the function's type; methods are declared in call order.
    template <class F> ScriptingMethod* Method(const char* name, F function)
    {
        ScriptingMethod* method = new ScriptMethodOf<T, F>(name, m_Class, function);
        m_Class->AddMethod(method);
        return method;
    }
    // The same for a function named at compile time, which gets a typed call of its own.
    // exact, when it can be called with a T*, calls that function by its qualified name
    // (ORVEX_METHOD passes one).
    template <auto Function, class Exact = std::nullptr_t> ScriptingMethod* Method(const char* name, Exact = nullptr)
    {
        using Of = ScriptMethodOf<T, decltype(Function)>;
        ScriptingMethod::DirectCall directCall = nullptr;
        ScriptingMethod::ListedCall listedCall = nullptr;
        ScriptingMethod::ListedCall exactListedCall = nullptr;
        if constexpr (Of::kHasDirectCall)
        {
            directCall = &CallScriptMethodWithoutArguments<T, Function>;
            listedCall = &CallListedScriptMethod<T, DispatchingScriptCall<T, Function>>;
            // No object is exactly of an abstract class, whose function may have no body.
            if constexpr (std::is_invocable_v<Exact, T*> && !std::is_abstract_v<T>)
                exactListedCall = &CallListedScriptMethod<T, Exact>;
        }
        ScriptingMethod* method = new Of(name, m_Class, Function, directCall, listedCall, exactListedCall);
        m_Class->AddMethod(method);
        return method;
    }
    template <class M> ScriptingField* Field(const char* name, M T::*, size_t offset, uint32_t flags = kFieldAttributePublic)
    {
        ScriptingField* field = new ScriptingField(name, m_Class, ScriptTypeOf<M>(), flags & ~kFieldAttributeStatic, offset, nullptr);
        m_Class->AddField(field);
        return field;
    }
    template <class V> ScriptingField* StaticField(const char* name, V* address, uint32_t flags = kFieldAttributePublic)
    {
        ScriptingField* field = new ScriptingField(name, m_Class, ScriptTypeOf<V>(), flags | kFieldAttributeStatic, 0, address);
        m_Class->AddField(field);
        return field;
    }
    void Attribute(ScriptingClass* attributeClass, std::initializer_list<ScriptingClass*> typeArguments = {})
    {
        m_Class->AddAttribute(ScriptingAttribute{attributeClass, std::vector<ScriptingClass*>(typeArguments)});
    }
    void Interface(ScriptingClass* interfaceClass) { m_Class->AddInterface(interfaceClass); }

private:
    ScriptingClass* m_Class;
};

template <class T> void DescribeScriptStruct(ScriptClassBuilder<T>& builder);

template <class Parent> ScriptingClass* ScriptParentClassOf()
{
    return Parent::StaticClass();
}

template <class T> void DescribeScriptClassOf(ScriptingClass* klass)
{
    ScriptClassBuilder<T> builder(klass);
    T::DescribeScriptClass(builder);
}
template <class T> void DescribeScriptStructOf(ScriptingClass* klass)
{
    ScriptClassBuilder<T> builder(klass);
    DescribeScriptStruct<T>(builder);
}

ScriptingClass* GetValueTypeBaseClass();
ScriptingClass* GetEnumBaseClass();


// Beside a class whose body has ORVEX_SCRIPT_CLASS_BODY(T), in its source; the member lines
// follow in braces. Parent is the C++ class of the script parent.
#define ORVEX_SCRIPT_CLASS(T, imageName, namespaceName, className, Parent, typeAttributes)                   \
    ORVEX_SCRIPT_CLASS_KINDS(T, imageName, namespaceName, className, Parent, typeAttributes, 0)

// The same with runtime kinds; the engine's object base passes kClassKindEngineObject, which
// its derived classes inherit.
#define ORVEX_SCRIPT_CLASS_KINDS(T, imageName, namespaceName, className, Parent, typeAttributes, kinds)      \
    ScriptingClass* T::StaticClass()                                                                         \
    {                                                                                                        \
        static constinit ScriptClassSlot slot;                                                               \
        static const ScriptClassDefinition definition = {                                                    \
            imageName, namespaceName, className, &ScriptParentClassOf<Parent>, (typeAttributes), (kinds),    \
            kScriptTypeClass, &MakeScriptObjectOf<T>, sizeof(void*), nullptr, nullptr, &DescribeScriptClassOf<T>}; \
        return DefineScriptClassOnce(slot, definition);                                                      \
    }                                                                                                        \
    void T::DescribeScriptClass([[maybe_unused]] ScriptClassBuilder<T>& builder)

// A value type of the scripting API: standard layout, fields registered in their order.
#define ORVEX_SCRIPT_STRUCT(T, imageName, namespaceName, className)                                          \
    template <> ScriptingClass* ScriptStructClassOf<T>()                                                     \
    {                                                                                                        \
        static constinit ScriptClassSlot slot;                                                               \
        static const ScriptClassDefinition definition = {                                                    \
            imageName, namespaceName, className, &GetValueTypeBaseClass,                                     \
            kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable, kClassKindValueType,   \
            kScriptTypeValueType, nullptr, sizeof(T), &ScriptValueOpsOf<T>::kOps, nullptr,                   \
            &DescribeScriptStructOf<T>};                                                                     \
        return DefineScriptClassOnce(slot, definition);                                                      \
    }                                                                                                        \
    template <> void DescribeScriptStruct<T>([[maybe_unused]] ScriptClassBuilder<T> & builder)

// An enum of the scripting API; its element class is the class of its underlying integer.
#define ORVEX_SCRIPT_ENUM(T, imageName, namespaceName, className)                                            \
    template <> ScriptingClass* ScriptEnumClassOf<T>()                                                       \
    {                                                                                                        \
        static constinit ScriptClassSlot slot;                                                               \
        static const ScriptClassDefinition definition = {                                                    \
            imageName, namespaceName, className, &GetEnumBaseClass,                                          \
            kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable,                        \
            kClassKindValueType | kClassKindEnum, kScriptTypeValueType, nullptr, sizeof(T),                  \
            &ScriptValueOpsOf<T>::kOps, ScriptClassOf<std::underlying_type_t<T>>(), nullptr};               \
        return DefineScriptClassOnce(slot, definition);                                                      \
    }

#define ORVEX_BUILDER_TYPE std::remove_reference_t<decltype(builder)>::Type

// One line per member, inside the registration's braces.
#define ORVEX_METHOD(name)                                                                                   \
    builder.template Method<&ORVEX_BUILDER_TYPE::name>(                                                      \
        #name, []<class S>(S* self) -> decltype(self->S::name()) { return self->S::name(); })
// An overloaded function, picked by its type: ORVEX_METHOD_OVERLOAD(Move, void (Ball::*)(float)).
#define ORVEX_METHOD_OVERLOAD(name, FunctionType)                                                            \
    builder.template Method<static_cast<FunctionType>(&ORVEX_BUILDER_TYPE::name)>(#name)
// Script classes have a virtual table, so their offsets are the compiler's conditionally
// supported kind; they are plain for standard-layout structs.
#define ORVEX_FIELD_FLAGS(name, flags)                                                                       \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                  \
    builder.Field(#name, &ORVEX_BUILDER_TYPE::name, offsetof(ORVEX_BUILDER_TYPE, name), (flags));            \
    _Pragma("GCC diagnostic pop")
#define ORVEX_FIELD(name) ORVEX_FIELD_FLAGS(name, kFieldAttributePublic)
#define ORVEX_PRIVATE_FIELD(name) ORVEX_FIELD_FLAGS(name, kFieldAttributePrivate)
#define ORVEX_STATIC_FIELD(name) builder.StaticField(#name, &ORVEX_BUILDER_TYPE::name)
#define ORVEX_ATTRIBUTE(AttributeClass, ...) builder.Attribute(AttributeClass::StaticClass(), {__VA_ARGS__})
