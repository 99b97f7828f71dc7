#pragma once
// Keys, mouse buttons and joystick buttons share one space of key codes; stored input
// settings and scripts name them by text. The two tables are owned by the input manager's
// class: created and filled by its static initialisation, destroyed by its cleanup.
#include <string>

enum
{
    // Valid key codes are 0 to kKeyCodeCount - 1; 0 is no key.
    kKeyCodeCount = 570,
    kFirstMouseButtonKeyCode = 323,
    kFirstJoystickButtonKeyCode = 330,
    kJoystickButtonsPerJoystick = 20,
    // Joystick 0 stands for any joystick.
    kKeyNameJoystickCount = 12,
};

// Creates the tables when absent and fills them once; a second call changes nothing.
void BuildKeyNameTables();
void DestroyKeyNameTables();

// 0 for a name without code (and while the tables do not exist). Case-sensitive.
int StringToKeyCode(const std::string& name);
// "" for a code without name, 0 included.
std::string KeyCodeToString(int code);
