#pragma once
// The class library's default texts of the values the social platform's ToString joins.
#include <cstdint>
#include <string>

namespace OrvexEngine::SocialPlatforms::Impl
{
std::string BoolText(bool value);
// The general form with 15 significant digits.
std::string DoubleText(double value);
} // namespace OrvexEngine::SocialPlatforms::Impl
