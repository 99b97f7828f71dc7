#pragma once
// The field renames of the engine's classes: data that stores a field under its old name
// is read for the new one by the layout-tolerant read.

void RegisterBuiltinFieldRenames();
