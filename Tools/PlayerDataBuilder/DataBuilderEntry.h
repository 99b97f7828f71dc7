#pragma once
// The data builder's process entry, shared by the shipped builder and the test builder:
// OrvexDataBuilder [--content <sources folder>] <data folder>.
// The folder is built beside its place and swapped in only when whole, so a source error
// leaves the previous data as it was.

// Registers the classes the data names, as the player registers them: the shell's, the
// game's and, in the test builder, the test scenes' scripts. The sources' script components
// are bound to their classes, so each class a source names must be registered.
typedef void (*DataBuilderRegistration)();

// Builds over the command line; answers the process's exit status.
int RunDataBuilder(int argc, char** argv, DataBuilderRegistration registerClasses);
