#pragma once
// Saving the picture of a frame as a PNG file, at screen resolution or super-sized (an
// integer factor larger in both directions). A request stays pending until the next present
// of a surface that allows screenshots: the shell's present step asks IsScreenshotRequested
// and, with the resolved colour buffer bound, calls CapturePendingScreenshot. Encoding and
// writing run on a thread of their own, one file at a time.
#include <cstdint>

class Image;

// The pending request; path null when nothing is pending.
struct ScreenshotRequest
{
    // Owned by the request, from the C allocator.
    char* path;
    // Below 2: screen resolution.
    int32_t superSize;
};

// A copy of the pending request; its path stays valid until the next request or capture.
ScreenshotRequest GetScreenshotRequest();

// Makes the request pending (a copy of path); replaces a request that is still pending. An
// empty or null path is refused with an error and leaves the request as it was.
void RequestScreenshot(const char* path, int superSize);

bool IsScreenshotRequested();
// Captures the pending request (nothing when none is pending), hands the picture to the
// screenshot thread and clears the request, whether the capture succeeded or not. Inside the
// present step, while the graphics device is usable: on the render thread when the device
// is threaded; a request made meanwhile stays pending for the next present. False when a
// pending request could not be captured (logged with its path).
bool CapturePendingScreenshot();

// What the capture hands to the screenshot thread: the path and the captured image (owned).
struct ScreenshotJob
{
    char* path;
    Image* image;
};

// Body of the screenshot thread: converts the image to RGB24, encodes it as PNG and writes
// the file whole (old or new content at the path, whatever happens); logs "Failed to store
// screen shot" with the path and the reason and answers false when any of it fails. Frees
// the job.
bool StoreScreenshot(ScreenshotJob* job);

// Waits until the screenshot thread has written the last file; called at engine shutdown
// and by anyone who must read the file. False when a screenshot asked for since the last
// wait could not be captured or stored.
bool WaitForScreenshotThread();
