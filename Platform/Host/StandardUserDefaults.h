#pragma once
// The process-wide user-defaults store. Its file is
// <folder>/Preferences/UserDefaults.txt, the folder being the application's library
// folder given at start-up; until one is given it keeps values in memory only.
#include <string>

class UserDefaults;

UserDefaults& GetStandardUserDefaults();

// Points the standard store at the folder's file and loads it; false with the error
// text when the file could not be loaded (see UserDefaults::Load) or no folder is given.
bool SetStandardUserDefaultsFolder(const char* folder, std::string* error);

// "<folder>/Preferences/UserDefaults.txt".
std::string GetUserDefaultsFilePath(const char* folder);
