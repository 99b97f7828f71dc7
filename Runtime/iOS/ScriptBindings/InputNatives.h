#pragma once
// The natives of the scripting API's Input and Gyroscope over the input manager and the
// touch and motion layers.
void RegisterInputNatives();
