#pragma once
// A file facade kept for old game code; on this platform every operation is refused. The
// save file goes through the save controller instead.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

namespace Game
{
class LegacyFile : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(LegacyFile)
public:
    // Each raises NotImplementedException.
    static bool Exists(const ScriptString& path);
    static ScriptString ReadAllText(const ScriptString& path);
    static void ReadAllBytes(const ScriptString& path);
    static void WriteAllBytes(const ScriptString& path);
    static void WriteAllText(const ScriptString& path, const ScriptString& contents);
    static void Delete(const ScriptString& path);
    static void Open(const ScriptString& path);
    static void Create(const ScriptString& path);
    static void CreateText(const ScriptString& path);
    static void OpenText(const ScriptString& path);
};
} // namespace Game
