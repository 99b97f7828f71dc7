#pragma once
// The links between game libraries that do not see each other, filled here where both sides
// are linked: the menus' snapped view (the effects), spinner and plus button (the services),
// the services' sound switch (the effects), the level's countdown, sound helper and ball
// as the flow reaches them, the level's opponents, shot gate and off-screen arrow as the
// level camera reaches them, and the texture pages the customization draws from. A link a test has set is kept.
void BindGameLinks();
