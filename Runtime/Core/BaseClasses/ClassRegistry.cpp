#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/LabelAllocator.h"
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
struct ClassCallbacks
{
    ClassCallbackFunction registerFunction;
    void* spare;
    ClassCallbackFunction initializeFunction;
    ClassCallbackFunction postInitializeFunction;
    ClassCallbackFunction cleanupFunction;
};

struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

typedef std::map<int, RTTI, std::less<int>, LabelAllocator<std::pair<const int, RTTI>, kMemBaseObject>>
    RTTIMap;
typedef std::map<const char*, int, CStringLess,
                 LabelAllocator<std::pair<const char* const, int>, kMemBaseObject>>
    ClassNameIndex;

constexpr size_t kDerivedMatrixBits = size_t(kClassCount) * kClassCount;
constexpr size_t kDerivedMatrixWords = (kDerivedMatrixBits + 31) / 32;
constexpr size_t kRegisteredSetWords = (kClassCount + 31) / 32;

struct ClassRegistry
{
    RTTIMap classes;
    ClassNameIndex names;
    dynamic_array<uint32_t> derivedMatrix{kMemBaseObject};
    dynamic_array<uint32_t> registeredSet{kMemBaseObject};
    int classCount = 0;
};

ClassRegistry* gRegistry = nullptr;
// Filled while static objects are constructed, before the registry itself exists.
dynamic_array<ClassCallbacks>* gClassCallbacks = nullptr;

bool IsInClassTable(int classID)
{
    return classID >= 0 && classID < kClassCount;
}

bool TestBit(const dynamic_array<uint32_t>& bits, size_t index)
{
    return index / 32 < bits.size() && (bits[index / 32] & (1u << (index % 32))) != 0;
}

void WriteBit(dynamic_array<uint32_t>& bits, size_t index, bool value)
{
    if (value)
        bits[index / 32] |= 1u << (index % 32);
    else
        bits[index / 32] &= ~(1u << (index % 32));
}

void ReportClassIDOutsideTable(int classID, const char* className)
{
    char message[256];
    std::snprintf(message, sizeof(message), "Class ID %d of class %s is outside the class table (0 to %d)",
                  classID, className != nullptr ? className : "", kClassCount - 1);
    ErrorString(message);
}

// The walk re-reads the table on every step: a callback may record further classes.
void CallEachCallback(ClassCallbackFunction ClassCallbacks::*member)
{
    for (size_t i = 0; gClassCallbacks != nullptr && i < gClassCallbacks->size(); ++i)
    {
        ClassCallbackFunction function = (*gClassCallbacks)[i].*member;
        if (function != nullptr)
            function();
    }
}
} // namespace

void CreateClassRegistry()
{
    if (gRegistry == nullptr)
        gRegistry = ORVEX_NEW(ClassRegistry, kMemBaseObject)();
}

void DestroyClassRegistry()
{
    if (gRegistry == nullptr)
        return;
    for (auto& entry : gRegistry->classes)
        ORVEX_FREE(kMemBaseObject, const_cast<char*>(entry.second.className));
    ORVEX_DELETE(gRegistry, kMemBaseObject);
    gRegistry = nullptr;
}

void RegisterClassCallbacks(int classID, ClassCallbackFunction registerFunction,
                            ClassCallbackFunction initializeFunction,
                            ClassCallbackFunction postInitializeFunction,
                            ClassCallbackFunction cleanupFunction)
{
    if (!IsInClassTable(classID))
    {
        ReportClassIDOutsideTable(classID, nullptr);
        return;
    }
    if (gClassCallbacks == nullptr)
        gClassCallbacks = ORVEX_NEW(dynamic_array<ClassCallbacks>, kMemBaseObject)(kMemBaseObject);
    if (size_t(classID) >= gClassCallbacks->size())
        gClassCallbacks->resize(size_t(classID) + 1, ClassCallbacks{});

    ClassCallbacks& record = (*gClassCallbacks)[classID];
    if (record.registerFunction != nullptr || record.initializeFunction != nullptr ||
        record.postInitializeFunction != nullptr || record.cleanupFunction != nullptr)
    {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "ClassID: %d is already registered. ClassID's have to be unique", classID);
        DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeError | kLogModeFatal | kLogModeReportBug);
    }
    record.registerFunction = registerFunction;
    record.initializeFunction = initializeFunction;
    record.postInitializeFunction = postInitializeFunction;
    record.cleanupFunction = cleanupFunction;
}

void RecordClassCallbacks(int classID, ClassCallbackFunction registerFunction,
                          ClassCallbackFunction initializeFunction, ClassCallbackFunction postInitializeFunction,
                          ClassCallbackFunction cleanupFunction)
{
    if (gClassCallbacks != nullptr && IsInClassTable(classID) && size_t(classID) < gClassCallbacks->size())
    {
        const ClassCallbacks& record = (*gClassCallbacks)[classID];
        if (record.registerFunction == registerFunction && record.initializeFunction == initializeFunction &&
            record.postInitializeFunction == postInitializeFunction && record.cleanupFunction == cleanupFunction)
            return;
    }
    RegisterClassCallbacks(classID, registerFunction, initializeFunction, postInitializeFunction, cleanupFunction);
}

bool IsDerivedFromClassID(int classID, int baseClassID)
{
    if (gRegistry == nullptr || !IsInClassTable(classID) || !IsInClassTable(baseClassID))
        return false;
    return TestBit(gRegistry->derivedMatrix, size_t(baseClassID) + size_t(classID) * kClassCount);
}

Object* ProduceNothing(MemoryLabel, ObjectCreationMode)
{
    return nullptr;
}

void Object::RegisterClassInfo()
{
    RegisterClass(kClassID, -1, "Object", sizeof(Object), nullptr, true);
}

void Object::RegisterClass(int classID, int baseClassID, const char* className, uint32_t size,
                           ObjectFactory factory, bool isAbstract)
{
    if (gRegistry == nullptr || className == nullptr)
        return;
    if (!IsInClassTable(classID))
    {
        ReportClassIDOutsideTable(classID, className);
        return;
    }
    if (gRegistry->classes.find(classID) != gRegistry->classes.end())
        return;

    const size_t nameLength = std::strlen(className);
    char* name = static_cast<char*>(ORVEX_MALLOC(kMemBaseObject, nameLength + 1));
    if (name == nullptr)
        return;
    std::memcpy(name, className, nameLength + 1);

    RTTI record;
    auto base = gRegistry->classes.find(baseClassID);
    record.base = base != gRegistry->classes.end() ? &base->second : nullptr;
    record.factory = factory;
    record.classID = classID;
    record.className = name;
    record.size = size;
    record.isAbstract = isAbstract;
    const RTTI& stored = gRegistry->classes.emplace(classID, record).first->second;
    gRegistry->names.emplace(stored.className, classID);
}

namespace
{
void BuildDerivationTables()
{
    gRegistry->classCount = kClassCount;
    gRegistry->derivedMatrix.resize(kDerivedMatrixWords, 0u);
    gRegistry->registeredSet.resize(kRegisteredSetWords, 0u);
    // Only registered rows are written below: a class forgotten since must leave no bit.
    for (uint32_t& word : gRegistry->derivedMatrix)
        word = 0;

    const RTTI* records[kClassCount] = {};
    for (const auto& entry : gRegistry->classes)
        records[entry.first] = &entry.second;

    for (int i = 0; i < kClassCount; ++i)
    {
        WriteBit(gRegistry->registeredSet, size_t(i), records[i] != nullptr);
        if (records[i] == nullptr)
            continue;
        for (int j = 0; j < kClassCount; ++j)
        {
            if (records[j] == nullptr)
                continue;
            bool derived = false;
            for (const RTTI* walk = records[i]; walk != nullptr && !derived; walk = walk->base)
                derived = walk->classID == j;
            WriteBit(gRegistry->derivedMatrix, size_t(j) + size_t(i) * kClassCount, derived);
        }
    }
}

void ForgetClass(int classID)
{
    auto found = gRegistry->classes.find(classID);
    if (found == gRegistry->classes.end())
        return;
    char* name = const_cast<char*>(found->second.className);
    // A second class under a taken name never entered the index.
    auto indexed = gRegistry->names.find(name);
    if (indexed != gRegistry->names.end() && indexed->second == classID)
        gRegistry->names.erase(indexed);
    gRegistry->classes.erase(found);
    ORVEX_FREE(kMemBaseObject, name);
}
} // namespace

struct ClassRegistryState
{
    struct Record
    {
        int classID;
        // -1 where the record had no base link.
        int baseClassID;
        std::string className;
        uint32_t size;
        ObjectFactory factory;
        bool isAbstract;
    };
    std::vector<Record> records;
    bool derivationTablesBuilt = false;
    bool hasCallbacks = false;
    std::vector<ClassCallbacks> callbacks;
};

ClassRegistryState* SaveClassRegistryState()
{
    ClassRegistryState* state = new ClassRegistryState();
    if (gRegistry != nullptr)
    {
        for (const auto& entry : gRegistry->classes)
        {
            const RTTI& rtti = entry.second;
            state->records.push_back({rtti.classID, rtti.base != nullptr ? rtti.base->classID : -1, rtti.className,
                                      rtti.size, rtti.factory, rtti.isAbstract});
        }
        state->derivationTablesBuilt = !gRegistry->derivedMatrix.empty();
    }
    state->hasCallbacks = gClassCallbacks != nullptr;
    if (gClassCallbacks != nullptr)
        state->callbacks.assign(gClassCallbacks->begin(), gClassCallbacks->end());
    return state;
}

void RestoreClassRegistryState(ClassRegistryState* state)
{
    if (state == nullptr)
        return;
    if (gRegistry != nullptr)
    {
        std::map<int, const ClassRegistryState::Record*> saved;
        for (const ClassRegistryState::Record& record : state->records)
            saved[record.classID] = &record;
        std::vector<int> added;
        for (const auto& entry : gRegistry->classes)
        {
            if (saved.find(entry.first) == saved.end())
                added.push_back(entry.first);
        }
        // A class kept from the save links only to bases that were registered before it.
        for (int classID : added)
            ForgetClass(classID);

        // Missing classes come back bases first, so that their base links are made again.
        std::vector<const ClassRegistryState::Record*> pending;
        for (const auto& entry : saved)
        {
            if (gRegistry->classes.find(entry.first) == gRegistry->classes.end())
                pending.push_back(entry.second);
        }
        while (!pending.empty())
        {
            const size_t before = pending.size();
            for (auto it = pending.begin(); it != pending.end();)
            {
                const ClassRegistryState::Record& record = **it;
                const bool baseReady = record.baseClassID < 0 || saved.find(record.baseClassID) == saved.end() ||
                                       gRegistry->classes.find(record.baseClassID) != gRegistry->classes.end();
                if (!baseReady)
                {
                    ++it;
                    continue;
                }
                Object::RegisterClass(record.classID, record.baseClassID, record.className.c_str(), record.size,
                                      record.factory, record.isAbstract);
                it = pending.erase(it);
            }
            if (pending.size() == before)
                break;
        }

        if (state->derivationTablesBuilt)
            BuildDerivationTables();
        else
        {
            gRegistry->derivedMatrix.clear();
            gRegistry->registeredSet.clear();
            gRegistry->classCount = 0;
        }
    }

    if (!state->hasCallbacks)
    {
        ORVEX_DELETE(gClassCallbacks, kMemBaseObject);
        gClassCallbacks = nullptr;
    }
    else
    {
        if (gClassCallbacks == nullptr)
            gClassCallbacks = ORVEX_NEW(dynamic_array<ClassCallbacks>, kMemBaseObject)(kMemBaseObject);
        gClassCallbacks->clear();
        for (const ClassCallbacks& record : state->callbacks)
            gClassCallbacks->push_back(record);
    }
    delete state;
}

void Object::InitializeAllClasses()
{
    CallEachCallback(&ClassCallbacks::registerFunction);
    if (gRegistry == nullptr)
        return;
    BuildDerivationTables();
}

void Object::CallInitializeClassCallbacks()
{
    CallEachCallback(&ClassCallbacks::initializeFunction);
}

void Object::CallPostInitializeClassCallbacks()
{
    CallEachCallback(&ClassCallbacks::postInitializeFunction);
}

void Object::CleanupAllClasses()
{
    CallEachCallback(&ClassCallbacks::cleanupFunction);
    ORVEX_DELETE(gClassCallbacks, kMemBaseObject);
    gClassCallbacks = nullptr;
}

const RTTI* Object::ClassIDToRTTI(int classID)
{
    if (gRegistry == nullptr)
        return nullptr;
    auto found = gRegistry->classes.find(classID);
    return found != gRegistry->classes.end() ? &found->second : nullptr;
}

const char* Object::ClassIDToString(int classID)
{
    const RTTI* rtti = ClassIDToRTTI(classID);
    return rtti != nullptr ? rtti->className : "";
}

int Object::StringToClassID(const char* className)
{
    if (gRegistry == nullptr || className == nullptr)
        return -1;
    auto found = gRegistry->names.find(className);
    return found != gRegistry->names.end() ? found->second : -1;
}

int Object::GetSuperClassID(int classID)
{
    const RTTI* rtti = ClassIDToRTTI(classID);
    return rtti != nullptr && rtti->base != nullptr ? rtti->base->classID : 0;
}

void Object::FindAllDerivedClasses(int classID, dynamic_array<int>& output, bool onlyConcrete)
{
    if (gRegistry == nullptr)
        return;
    for (const auto& entry : gRegistry->classes)
    {
        if (onlyConcrete && entry.second.isAbstract)
            continue;
        if (IsDerivedFromClassID(entry.first, classID))
            output.push_back(entry.first);
    }
}

Object* Object::Produce(int classID, InstanceID instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    const RTTI* rtti = ClassIDToRTTI(classID);
    if (rtti == nullptr || rtti->factory == nullptr || rtti->isAbstract)
        return nullptr;
    Object* object = rtti->factory(label, mode);
    if (object == nullptr)
        return nullptr;
    RegisterProducedObject(object, instanceID, mode);
    return object;
}

const char* Object::GetClassName() const
{
    return ClassIDToString(GetClassID());
}

bool Object::IsDerivedFrom(int classID) const
{
    return IsDerivedFromClassID(GetClassID(), classID);
}
