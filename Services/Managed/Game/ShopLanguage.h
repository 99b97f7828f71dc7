#pragma once
// What the shop's labels ask of the current language: its code, and whether a text box's
// per-language fitting has to stay off for it.
#include <initializer_list>
#include <string>

namespace OrvexEngine
{
class GameObject;
}
template <class T> class Ref;

namespace Game
{
// The language code of the text localization's current locale; "" without one.
std::string CurrentLanguageCode();
// Switches off the TBLocaleAdjust of the label when the current language is one of codes.
void DisableLocaleAdjustFor(const Ref<OrvexEngine::GameObject>& label, std::initializer_list<const char*> codes);
} // namespace Game
