#include "Services/Managed/Game/Strings.h"

namespace Game
{
const char* const Strings::kAllKeys[] = {
#define ORVEX_TEXT_KEY(name) #name,
#include "Services/Managed/Game/StringKeys.def"
#undef ORVEX_TEXT_KEY
};
const size_t Strings::kKeyCount = sizeof(kAllKeys) / sizeof(kAllKeys[0]);
} // namespace Game
