#include "Runtime/Player/KeyNames.h"
#include <cstdio>
#include <map>
#include "Runtime/Core/Allocator/Memory.h"

namespace
{
struct KeyNameTables
{
    std::map<int, std::string> codeToName;
    std::map<std::string, int> nameToCode;
    bool built = false;
};

KeyNameTables* gKeyNameTables = nullptr;

void AddName(KeyNameTables& tables, int code, const std::string& name)
{
    tables.codeToName[code] = name;
}

void AddNames(KeyNameTables& tables, int firstCode, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        AddName(tables, firstCode + i, names[i]);
}

void FillCodeToName(KeyNameTables& tables)
{
    const struct
    {
        int code;
        const char* name;
    } kFixed[] = {
        {8, "backspace"}, {9, "tab"},     {12, "clear"}, {13, "return"},
        {19, "pause"},    {27, "escape"}, {32, "space"},
    };
    for (const auto& entry : kFixed)
        AddName(tables, entry.code, entry.name);

    // Printable ASCII keep their character as name; '%' and the upper-case letters have none.
    for (int code = 33; code <= 64; ++code)
    {
        if (code != '%')
            AddName(tables, code, std::string(1, char(code)));
    }
    for (int code = 91; code <= 122; ++code)
        AddName(tables, code, std::string(1, char(code)));
    AddName(tables, 127, "delete");

    for (int n = 0; n <= 95; ++n)
        AddName(tables, 160 + n, "world " + std::to_string(n));
    for (int n = 0; n <= 9; ++n)
        AddName(tables, 256 + n, "[" + std::to_string(n) + "]");

    static const char* const kKeypad[] = {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"};
    AddNames(tables, 266, kKeypad, 7);
    static const char* const kArrows[] = {"up",   "down", "right",   "left",     "insert",
                                          "home", "end",  "page up", "page down"};
    AddNames(tables, 273, kArrows, 9);
    for (int n = 1; n <= 15; ++n)
        AddName(tables, 281 + n, "f" + std::to_string(n));

    static const char* const kModifiers[] = {
        "numlock",     "caps lock", "scroll lock", "right shift", "left shift",   "right ctrl",
        "left ctrl",   "right alt", "left alt",    "right cmd",   "left cmd",     "left super",
        "right super", "alt gr",    "compose",     "help",        "print screen", "sys req",
        "break",       "menu",      "power",       "euro",        "undo"};
    AddNames(tables, 300, kModifiers, 23);
    for (int n = 0; n <= 6; ++n)
        AddName(tables, kFirstMouseButtonKeyCode + n, "mouse " + std::to_string(n));

    char buffer[100];
    for (int joystick = 0; joystick < kKeyNameJoystickCount; ++joystick)
    {
        for (int button = 0; button < kJoystickButtonsPerJoystick; ++button)
        {
            if (joystick == 0)
                std::snprintf(buffer, sizeof(buffer), "joystick button %d", button);
            else
                std::snprintf(buffer, sizeof(buffer), "joystick %d button %d", joystick, button);
            AddName(tables, kFirstJoystickButtonKeyCode + kJoystickButtonsPerJoystick * joystick + button,
                    buffer);
        }
    }
}
} // namespace

void BuildKeyNameTables()
{
    if (gKeyNameTables == nullptr)
        gKeyNameTables = ORVEX_NEW(KeyNameTables, kMemInput)();
    KeyNameTables& tables = *gKeyNameTables;
    if (tables.built)
        return;
    tables.built = true;

    FillCodeToName(tables);
    tables.nameToCode.clear();
    for (const auto& entry : tables.codeToName)
        tables.nameToCode[entry.second] = entry.first;
}

void DestroyKeyNameTables()
{
    ORVEX_DELETE(gKeyNameTables, kMemInput);
    gKeyNameTables = nullptr;
}

int StringToKeyCode(const std::string& name)
{
    if (gKeyNameTables == nullptr)
        return 0;
    auto it = gKeyNameTables->nameToCode.find(name);
    return it != gKeyNameTables->nameToCode.end() ? it->second : 0;
}

std::string KeyCodeToString(int code)
{
    if (gKeyNameTables == nullptr)
        return std::string();
    auto it = gKeyNameTables->codeToName.find(code);
    return it != gKeyNameTables->codeToName.end() ? it->second : std::string();
}
