#pragma once
// Looking header values up in the header maps of web request jobs.
#include <string>
#include "Runtime/Player/WebService/WebRequestClient.h"

struct WebRequestJob;

// A copy with a to z turned to A to Z; other bytes unchanged.
std::string ToUpperCopy(const std::string& text);
// The key as given first; otherwise any key that equals it without regard to ASCII case,
// since HTTP header names have no case.
bool FindHeaderValue(const WebRequestHeaderMap& headers, const std::string& key, std::string& value);
bool GetResponseHeader(const WebRequestJob& job, const std::string& name, std::string& value);
bool GetRequestHeader(const WebRequestJob& job, const std::string& name, std::string& value);
