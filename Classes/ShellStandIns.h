#pragma once
// Operations of the shell's neighbours that land with later work (touches and sensors,
// keyboard, movies, device information), in the form the life cycle calls them. The
// definitions beside this header are minimal doubles: they count their calls so that
// tests see when the frame reads input, and do nothing else. The modules replace them.

void InstallUncaughtExceptionLogger();
void LoadGameControllerFramework();
void EnableGyroscope();
void StartMotionSensors();
void StopMotionSensors();
void UpdateMotionSensors();
// The touch layer's per-frame step.
void UpdateInputForFrame();
void ResetInputState();
void FinishCurrentMovie();
void ShowPendingKeyboard();
void InitializeKeyboardDelegate();
// The back-buffer size the player settings ask for: the screen's pixel size here.
void GetTargetResolutionSize(int screenWidth, int screenHeight, int& width, int& height);

struct ShellStandInCalls
{
    int updateMotionSensors = 0;
    int updateInputForFrame = 0;
    int startMotionSensors = 0;
    int stopMotionSensors = 0;
    int showPendingKeyboard = 0;
};
ShellStandInCalls& GetShellStandInCalls();
