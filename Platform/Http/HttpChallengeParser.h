#pragma once
// Reading the challenges of a WWW-Authenticate header value.
#include <string>

// Whether the value offers the Basic scheme; its realm (empty when none is given) goes to realm.
bool FindBasicHttpChallenge(const std::string& value, std::string* realm);
