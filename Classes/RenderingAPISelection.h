#pragma once
// The pure rules of the frame timer and the rendering-API choice.
#include <cstddef>
#include <cstdint>

enum OrvexRenderingAPI : int32_t
{
    apiNone = 0,
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// The build settings' graphics API numbers (16 Metal, 11 OpenGL ES 3, 8 OpenGL ES 2) of
// the first min(3, count) entries, others skipped, into out; OpenGL ES 2 alone when none
// is left. Answers how many were written (1 to 3).
int GetPreferredRenderingAPIs(const int32_t* graphicsAPIs, size_t count, int32_t out[3]);

// The target frame rate for the display link: below 1 becomes 30, above 60 becomes 60.
int DisplayLinkFrameRateFromTarget(int targetFrameRate);
// 60 / rate truncated, for the link's creation over the clamped rate above; 0 for a rate
// below 1.
int DisplayLinkIntervalForCreation(int displayLinkFrameRate);
// 60 / rate truncated, 1 for a rate below 1 or an interval below 1, no upper clamp.
int DisplayLinkIntervalForRateChange(int targetFrameRate);
