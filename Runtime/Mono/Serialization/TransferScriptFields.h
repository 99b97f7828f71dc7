#pragma once
// Runs the fields of a script instance through one transfer pass, after the native fields
// of its owner: the script's cached command list of the kind (built on the spot without a
// script cache, and always for the byte-swapped read).
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class MonoScriptCache;
class StreamWriteTransfer;
class StreamReadTransfer;
class SwappedStreamReadTransfer;
class TolerantReadTransfer;
class TypeTreeBuildTransfer;
class PPtrRemapTransfer;

void TransferScriptFields(StreamWriteTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache);
void TransferScriptFields(StreamReadTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache);
void TransferScriptFields(SwappedStreamReadTransfer& transfer, ManagedObject instance, ManagedClass klass,
                          MonoScriptCache* cache);
void TransferScriptFields(TolerantReadTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache);
void TransferScriptFields(TypeTreeBuildTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache);
void TransferScriptFields(PPtrRemapTransfer& transfer, ManagedObject instance, ManagedClass klass, MonoScriptCache* cache);
