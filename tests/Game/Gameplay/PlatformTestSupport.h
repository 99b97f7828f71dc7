#pragma once
// Level pieces built from sprites of known sizes: the platforms lay themselves out from them.
#include <vector>
#include "LevelTestSupport.h"

namespace OrvexEngine
{
class Sprite;
}

namespace leveltest
{
class PlatformTest : public LevelTest
{
protected:
    void TearDown() override;
    // A sprite of that size in world units; gone after the test.
    Ref<OrvexEngine::Sprite> SpriteOf(float width, float height);
    // A child of the platform at its origin, showing a sprite that wide and 0.5 high.
    Ref<OrvexEngine::GameObject> Piece(const char* name, const Ref<OrvexEngine::GameObject>& platform, float width);

private:
    std::vector<int32_t> m_Sprites;
};
} // namespace leveltest
