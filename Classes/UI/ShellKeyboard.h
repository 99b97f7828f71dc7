#pragma once
// The shell's keyboard entry points, called by the engine's keyboard object. Keyboard
// types are 0 to 7; autocorrection, multiline, secure and alert are 0 or 1. Texts are UTF-8.
#include <string>

void ShellKeyboardSetParams(int keyboardType, int autocorrection, int multiline, int secure, int alert,
                            const char* text, const char* placeholder);
void ShellKeyboardShow();
void ShellKeyboardHide();
void ShellKeyboardSetText(const char* text);
std::string ShellKeyboardGetText();
bool ShellKeyboardIsActive();
bool ShellKeyboardIsDone();
bool ShellKeyboardWasCanceled();
void ShellKeyboardSetInputHidden(int hidden);
