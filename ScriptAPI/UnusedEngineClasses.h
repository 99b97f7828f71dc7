#pragma once
// Classes of the engine's script assembly that the script manager looks up as required but
// that this game never uses: registered empty (with the few methods the lookups name), so
// that every required lookup succeeds.
namespace OrvexEngine
{
void DefineUnusedEngineClasses();
}
