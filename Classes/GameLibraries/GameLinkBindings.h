#pragma once
// The links between game libraries that do not see each other, filled here where both sides
// are linked: the menus' snapped view (the effects), spinner and plus button (the services),
// the services' sound switch (the effects), and the level's countdown, sound helper and ball
// as the flow reaches them. A link a test has set is kept.
void BindGameLinks();
