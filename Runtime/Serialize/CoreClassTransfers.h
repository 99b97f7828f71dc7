#pragma once
// Start-up of the serialized object format: the transfer functions of the object-model
// classes, the value converters and the field renames. Runs from the static initialisers
// at engine start and may be called again (each entry is set anew).

void RegisterCoreClassTransfers();
