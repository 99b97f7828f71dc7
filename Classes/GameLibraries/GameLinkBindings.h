#pragma once
// The links between game libraries that do not see each other, filled here where both sides
// are linked: the menus' snapped view (the effects), spinner and plus button (the services),
// and the services' sound switch (the effects). A link a test has set is kept.
void BindGameLinks();
