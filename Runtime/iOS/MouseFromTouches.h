#pragma once
// The mouse that touches stand in for: buttons 0 to 2 follow the number of fingers down,
// the position is the fingers' average, and GUI mouse events follow both. Called at the
// end of UpdateInputForFrame.
void UpdateMouseFromTouches();
// Forgets the previous frame's buttons, finger count and position.
void ResetMouseFromTouches();
