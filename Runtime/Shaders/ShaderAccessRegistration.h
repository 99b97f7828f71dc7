#pragma once
// Hands the device what it reads of the shader system (programs, parameter values, texture
// environments, property blocks, combiner stages) through the access table the device declares.
void RegisterShaderAccess();
void UnregisterShaderAccess();
