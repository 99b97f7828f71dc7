#pragma once
// The transfer functions of the object-model classes, whose code sits in the core below the
// passes. Run by the serialization library's registration; may be called again (each
// entry is set anew).

void RegisterCoreClassTransfers();
