#pragma once
// The online services as the main menu's widgets reach them: the platform game service's
// log-in through the social-gaming controller, and the language switch's tables and text
// system.
namespace Game
{
class LanguageSwitchLink;
class SocialGamingLink;

SocialGamingLink& MenuSocialGaming();
LanguageSwitchLink& MenuLanguageSwitch();
} // namespace Game
