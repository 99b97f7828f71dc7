#pragma once
// The file a recorded-input switch of the command line names ("-input <file>",
// "-record <file>").
#include <string>

// True with path "" without the switch, or with the file it names; false, with
// "-<name> needs <what>" logged, when the switch names no file.
bool ScriptedInputFileFromCommandLine(const char* name, const char* what, std::string& path);
