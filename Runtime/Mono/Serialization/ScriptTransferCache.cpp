#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptFieldBuilder.h"
#include "Runtime/Mono/Serialization/ScriptFieldClasses.h"
#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

namespace
{
// The cached kinds, in the order their lists are built.
constexpr ScriptTransferKey kCachedKeys[] = {
    {kScriptStreamReadKind, 0}, {kScriptStreamWriteKind, 0}, {kScriptTypeTreeKind, 0},
    {kScriptRemapKind, 1},      {kScriptTolerantReadKind, 0},
};

ScriptTransferCache* BuildCache(ManagedClass klass, bool* depthErrorReported)
{
    ScriptTransferCache* cache = ORVEX_NEW(ScriptTransferCache, kMemScriptManager)();
    ScriptFieldClasses classes;
    FindScriptFieldClasses(classes);
    bool reported = *depthErrorReported;
    for (const ScriptTransferKey& key : kCachedKeys)
    {
        ScriptFieldCommandList list;
        list.depthErrorReported = reported;
        list.enumErrorsReported = cache->count > 0;
        BuildScriptTransferCommands(klass, key, classes, list);
        ScriptTransferCache::Entry& entry = cache->entries[cache->count++];
        entry.kind = key.kind;
        entry.referencesOnly = key.referencesOnly;
        entry.list.commands.reserve(list.commands.size());
        for (const ScriptFieldCommand& command : list.commands)
            entry.list.commands.push_back(command);
        entry.list.depthErrorReported = list.depthErrorReported;
        reported = reported || list.depthErrorReported;
    }
    *depthErrorReported = reported;
    return cache;
}
} // namespace

const ScriptFieldCommandList* GetScriptTransferCommands(MonoScriptCache* scriptCache, ScriptTransferKey key,
                                                       bool* depthErrorReported)
{
    if (scriptCache == nullptr || scriptCache->GetClass() == nullptr)
        return nullptr;
    ScriptTransferCache* cache = scriptCache->GetTransferCache();
    while (cache == nullptr)
    {
        ScriptTransferCache* built = BuildCache(scriptCache->GetClass(), depthErrorReported);
        if (scriptCache->InstallTransferCache(built))
            cache = built;
        else
        {
            // Another thread installed one first: its lists are the same.
            DestroyScriptTransferCache(built);
            cache = scriptCache->GetTransferCache();
        }
    }
    for (int i = 0; i < cache->count; ++i)
    {
        const ScriptTransferCache::Entry& entry = cache->entries[i];
        if (entry.kind == key.kind && entry.referencesOnly == key.referencesOnly)
            return &entry.list;
    }
    return nullptr;
}

void DestroyScriptTransferCache(ScriptTransferCache* cache)
{
    if (cache != nullptr)
        ORVEX_DELETE(cache, kMemScriptManager);
}
