#pragma once
// Script classes the runtime layer's tests register in their own image.
#include <string>
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"

namespace LayerTests
{
extern const char* const kImage; // "LayerTests.dll"

struct Point
{
    float x;
    float y;
    ScriptString label;
};

enum class Mood : int32_t
{
    Calm = 0,
    Angry = 3,
};

class Marker : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Marker)
};

class IGreeter : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IGreeter)
};

class Base : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Base)
public:
    int32_t count = 7;
    ScriptString title;
    Ref<Base> next;

    ScriptString Greet() const { return ScriptString("base"); }
    ScriptString OnlyInBase() { return ScriptString("only base"); }
    static int32_t Twice(int32_t value) { return value * 2; }
    void Add(int32_t amount) { count += amount; }
    void Add(int32_t amount, int32_t times) { count += amount * times; }
    void Add() { count += 1; }
    float Scale(float factor, double offset) { return static_cast<float>(count * factor + offset); }
    Point Move(Point point) const { return Point{point.x + 1.0f, point.y, point.label}; }
    Mood Feel(Mood mood) const { return mood; }
    static void Explode() { throw InvalidOperationException("inside"); }
    std::string calls;
};

class Derived : public Base
{
    ORVEX_SCRIPT_CLASS_BODY(Derived)
public:
    float speed = 1.5f;
    ScriptArray<int32_t> values;
    static Ref<ScriptingObject> shared;
    ScriptString Greet() const { return ScriptString("derived"); }
};

// A wrapper of an engine object: null once its native object is gone.
class EngineThing : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(EngineThing)
public:
    static int destroyed;
    ~EngineThing() override { ++destroyed; }
};
// Script code calling script code, the way the frame loop's calls enter it.
class Caller : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Caller)
public:
    // Calls Inner through the direct call.
    void Outer();
    // Keeps the script frames it runs under.
    void Inner();
    void Fail() { throw InvalidOperationException("direct"); }
    int32_t Value() const { return 1; }
    static void Static() {}
    void Take(int32_t) {}
    std::string trace;
};

// A name the engine's API uses too.
class Audio : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Audio)
};
} // namespace LayerTests

// Game classes keep their managed names in a C++ namespace of their own.
namespace Game
{
class Audio : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Audio)
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_STRUCT(LayerTests::Point)
ORVEX_DECLARE_SCRIPT_ENUM(LayerTests::Mood)
