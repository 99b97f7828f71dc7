#pragma once
// The device generation derived from the hardware model text, and the screen density that
// follows from it. Generation 0 is an unrecognised device (every model of this host).

enum
{
    kDeviceGenerationUnknown = 0,
    kDeviceGenerationIPhoneUnknown = 10001,
    kDeviceGenerationIPadUnknown = 10002,
    kDeviceGenerationIPodUnknown = 10003,
};

// The first matching rule of the model table; null or unmatched gives 0.
int DeviceGenerationForModel(const char* model);
// Dots per inch of a generation; -1 for one without a known screen.
float ScreenDPIForGeneration(int generation);

// GetDeviceModel's generation; a recognised answer is kept for the run, 0 is asked again.
int GetDeviceGeneration();
// The generation's density; a known answer is kept, -1 is asked again.
float GetScreenDPI();
