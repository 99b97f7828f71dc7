#pragma once
// A recorded-input switch of the command line and the file it names ("-input <file>",
// "-record <file>").
#include <functional>
#include <string>

// Starts with the file the switch names and gives what the start gives; true without the
// switch; false, with "-<name> needs <what>" logged, when the switch names no file.
bool StartWithScriptedInputSwitch(const char* name, const char* what,
                                  const std::function<bool(const std::string& path)>& start);
