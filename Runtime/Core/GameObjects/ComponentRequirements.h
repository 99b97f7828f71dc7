#pragma once
// The component rules: which classes a class requires, which it cannot share a game
// object with, and which may be added more than once. Built at the first lookup.
template <class T> class dynamic_array;

// Empty lists for class IDs outside the class table.
const dynamic_array<int>& FindComponentRequirementsForClass(int classID);
const dynamic_array<int>& FindConflictingComponentsForClass(int classID);
bool DoesComponentAllowMultipleInclusion(int classID);
// Frees the tables (shutdown); the next lookup builds them again from the classes then
// registered.
void ClearComponentRequirementTables();
