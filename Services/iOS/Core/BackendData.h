#pragma once
// A module's settings as its back end receives them: dotted lower-case keys to text values.
#include <map>
#include <string>

typedef std::map<std::string, std::string> BackendData;
