#pragma once
// The converters of the layout-tolerant read between basic types: "float" and "double"
// both ways, "int" to "float", and every integral stored type to every integral requested
// type (75 pairs in all).

// Registers them all (again: each registration sets its entry).
void RegisterValueConverters();
