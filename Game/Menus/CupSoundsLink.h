#pragma once
// The in-level menu's cup sounds as the finish panel's cups call them: the normal cup clip
// when the level earned a cup, the final clip (and the rate-me request after it) when it
// earned three. None set means there is no in-level menu: the cups appear without sound.
namespace Game
{
class CupSoundsLink
{
public:
    virtual ~CupSoundsLink() = default;
    virtual void PlayFirstCupSound() = 0;
    virtual void PlayFinalCupSound() = 0;
    static CupSoundsLink* current;
};
} // namespace Game
