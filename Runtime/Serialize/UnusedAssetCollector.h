#pragma once
// Unloads every loaded object that nothing live refers to: a mark-and-sweep from scene
// components, game managers, objects marked not to be unloaded and, with script tracing,
// what script code holds. Unreached objects go through the batch deletion.

// Reports what it unloaded and how long each phase took.
void CollectUnusedAssets(bool traceScriptReferences);
