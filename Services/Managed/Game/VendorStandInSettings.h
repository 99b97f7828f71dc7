#pragma once
// The host's local vendor stand-ins answer by themselves only as the build's settings say:
// "rewardedvideo.offerwall.init" is "success" or "failure" for an offer wall whose
// initialisation answers at once; without it nothing answers until a test does.
namespace Game
{
void ApplyVendorStandInSettings();
} // namespace Game
