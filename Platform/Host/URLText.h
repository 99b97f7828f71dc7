#pragma once
// Whether a text can be a URL for the platform's views and players: a scheme (a letter,
// then letters, digits, "+", "-" or "."), a colon and something after it, without spaces or
// control characters.
#include <string>

bool LooksLikeURL(const std::string& text);
