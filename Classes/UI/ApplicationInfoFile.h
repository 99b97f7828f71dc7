#pragma once
// The application's information dictionary as the data builder writes it into the data
// folder, one key a line, fields separated by tabs:
//   bool<TAB>key<TAB>true|false
//   int<TAB>key<TAB>decimal
//   string<TAB>key<TAB>text (the rest of the line)
//   list<TAB>key[<TAB>item]...
// Empty lines and lines starting with '#' are skipped.
#include <string>

class InfoDictionary;

// The file's name in the data folder.
extern const char kApplicationInfoFileName[];

// Puts the text's keys into the dictionary, over those it has. A malformed line leaves the
// dictionary as it was: false, with the line and the reason.
bool ReadApplicationInfo(const std::string& text, InfoDictionary& info, std::string& error);
