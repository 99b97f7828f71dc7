#pragma once
// How the animator turns the identity of an animated property (path, attribute hash,
// script, class, custom binding kind) into a place in memory: per-class tables of
// attribute hashes and field offsets built once from type trees, per-script tables built
// the same way from script instances, and the custom bindings other modules register for
// properties that are no plain field.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class IAnimationBinding;
class Object;
class Transform;

// The identity of one animated property, as a clip stores it.
struct CurveBindingKey
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    InstanceID script = 0;
    int32_t classID = 0;
    uint8_t customType = 0;
    bool isReference = false;
};

enum GenericCurveKind : int32_t
{
    kCurveUnbound = 0,
    kCurveFloat = 5,
    kCurveBoolByte = 6,
    kCurveActiveState = 7,
    kCurveReferenceField = 9,
};

// Where one bound value lives; made by binding, kept by the animator's bindings.
struct GenericCurveTarget
{
    void* targetPtr = nullptr;
    int32_t kind = kCurveUnbound;
    IAnimationBinding* customBinding = nullptr;
    Object* targetObject = nullptr;
    // The attribute word a custom binding works with.
    uint32_t attribute = 0;
};

// Value types answered by binding; -1 is "not bound".
constexpr int kBoundBoolValue = 100001;
constexpr int kBoundFloatValue = 100002;
constexpr int kMaxBindingClassID = 303;
constexpr int kMaxCustomBindingType = 25;

// Created on first use; lives until ReleaseGenericBindingCache.
void RegisterCustomBinding(int classID, int customType, IAnimationBinding* binding);
IAnimationBinding* GetCustomBinding(int customType);
// Frees every script table; each is rebuilt on its next use.
void ClearScriptBindingTables();
void ReleaseGenericBindingCache();
// How many class and script tables exist (for tests and statistics).
int GetClassBindingTableCount();
int GetScriptBindingTableCount();

// transform is the one the key's path names.
int BindGenericFloat(const CurveBindingKey& key, Transform& transform, GenericCurveTarget& target);
int BindGenericReference(const CurveBindingKey& key, Transform& transform, GenericCurveTarget& target);

// True when the stored value changed.
bool SetGenericFloat(const GenericCurveTarget& target, float value);
float GetGenericFloat(const GenericCurveTarget& target);
bool SetGenericReference(const GenericCurveTarget& target, InstanceID value);
InstanceID GetGenericReference(const GenericCurveTarget& target);
// The after-load operation of the object in the "animated" mode.
void NotifyTargetChanged(Object& object);
