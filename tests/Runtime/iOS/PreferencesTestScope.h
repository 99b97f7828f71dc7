#pragma once
// Gives a test the standard user-defaults store empty and backed by a file of its own
// folder, and puts back the store's file and values when the test ends.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "tests/TestSupport/TestTempFolder.h"

class PreferencesTestScope
{
public:
    explicit PreferencesTestScope(const std::string& area)
    {
        UserDefaults& store = GetStandardUserDefaults();
        m_Path = store.GetFilePath();
        for (const std::string& key : store.GetKeys())
        {
            Saved saved;
            saved.key = key;
            saved.type = store.GetType(key);
            store.GetString(key, &saved.text);
            store.GetInteger(key, &saved.integer);
            store.GetFloat(key, &saved.number);
            m_Saved.push_back(saved);
        }
        store.Clear();
        m_Folder = TestTempFolder(area);
        std::filesystem::remove_all(m_Folder + "/Preferences");
        std::string error;
        EXPECT_TRUE(SetStandardUserDefaultsFolder(m_Folder.c_str(), &error)) << error;
    }

    ~PreferencesTestScope()
    {
        UserDefaults& store = GetStandardUserDefaults();
        store.Clear();
        store.SetFilePath(m_Path);
        for (const Saved& saved : m_Saved)
        {
            if (saved.type == UserDefaults::kValueString)
                store.SetString(saved.key, saved.text);
            else if (saved.type == UserDefaults::kValueInteger)
                store.SetInteger(saved.key, saved.integer);
            else if (saved.type == UserDefaults::kValueFloat)
                store.SetFloat(saved.key, saved.number);
        }
    }

    const std::string& GetFolder() const { return m_Folder; }
    std::string GetFilePath() const { return GetUserDefaultsFilePath(m_Folder.c_str()); }
    // Reads the file again, as a new run of the player does at start.
    bool Reload(std::string* error) { return SetStandardUserDefaultsFolder(m_Folder.c_str(), error); }

private:
    struct Saved
    {
        std::string key;
        UserDefaults::ValueType type = UserDefaults::kValueNone;
        std::string text;
        int32_t integer = 0;
        float number = 0.0f;
    };
    std::string m_Path;
    std::string m_Folder;
    std::vector<Saved> m_Saved;
};
