#pragma once
// The check every shipped resource's text passes before it is stored: UTF-8, and for ".xml"
// a document that parses.
#include <string>

// False with the reason for text of the extension (".xml" or ".txt") that cannot ship.
bool CheckShippedResourceText(const std::string& extension, const std::string& text, std::string& reason);
