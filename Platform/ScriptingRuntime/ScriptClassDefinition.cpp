#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingDefinitionLock.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

ScriptingClass* DefineScriptClassOnce(ScriptClassSlot& slot, const ScriptClassDefinition& definition)
{
    if (ScriptingClass* klass = slot.published.load(std::memory_order_acquire))
        return klass;
    ScriptingDefinitionLock lock;
    if (ScriptingClass* klass = slot.published.load(std::memory_order_relaxed))
        return klass;
    // Only the defining thread gets here while the class is pending: it holds the lock.
    if (slot.pending != nullptr)
        return slot.pending;

    ScriptingClass* parent = definition.parent != nullptr ? definition.parent() : nullptr;
    ScriptingImage* image = GetOrCreateScriptingImage(definition.imageName);
    ScriptingClass* klass = new ScriptingClass(image, definition.namespaceName, definition.name, parent,
                                               definition.typeAttributes, definition.kinds, definition.typeCode);
    klass->SetFactory(definition.factory);
    klass->SetValueLayout(definition.valueSize, definition.valueOps);
    if (definition.elementClass != nullptr)
        klass->SetElementClass(definition.elementClass, 0);
    slot.pending = klass;
    if (definition.describe != nullptr)
        definition.describe(klass);
    image->AddClass(klass);
    slot.published.store(klass, std::memory_order_release);
    slot.pending = nullptr;
    return klass;
}

ScriptingClass* GetValueTypeBaseClass()
{
    return GetScriptingCoreClasses().valueType;
}

ScriptingClass* GetEnumBaseClass()
{
    return GetScriptingCoreClasses().enumBase;
}
