#pragma once
// The process command line and the engine's switches ("-batchmode", "-automated", "-runUnitTests").
#include <string>
#include <vector>

void SetupArgv(int argc, const char** argv);
int GetArgc();
const char** GetArgv();
bool HasCommandLineArgument(const char* name);
bool IsInteractiveSession();
bool IsBatchmode();
bool IsAutomated();
bool IsRunUnitTests();
std::vector<std::string> GetValuesForArgument(const char* name);
std::string GetFirstValueForArgument(const char* name);
