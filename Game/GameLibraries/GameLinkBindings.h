#pragma once
// The links whose far side the tests replace with doubles, filled with the real one: the
// level's countdown, sound helper and ball as the flow reaches them, the level's opponents,
// shot gate and off-screen arrow as the level camera reaches them, and the texture pages the
// customization draws from. A link a test has set is kept.
void BindGameLinks();
