#pragma once
// The screen size the layout reads, for test binaries without the platform's screen natives.
namespace guitest
{
// Binds the screen size natives to a fixed size when nothing else has bound them.
void UseTestScreen(int width, int height);
} // namespace guitest
