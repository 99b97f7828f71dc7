#pragma once
// What a program that links libraries up to one of them holds after start-up registered
// them: every class whose row names one of those libraries, with its row's name and base.
#include <gtest/gtest.h>
#include <initializer_list>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

inline void ExpectLibraryClassesRegistered(std::initializer_list<ClassLibrary> libraries)
{
    size_t checked = 0;
    for (const RegisteredClassRow& row : kRegisteredClassRows)
    {
        bool listed = false;
        for (ClassLibrary library : libraries)
            listed = listed || row.library == library;
        if (!listed)
            continue;
        ++checked;
        ASSERT_NE(nullptr, Object::ClassIDToRTTI(row.classID)) << row.className;
        EXPECT_STREQ(row.className, Object::ClassIDToString(row.classID));
        EXPECT_EQ(row.baseClassID, Object::GetSuperClassID(row.classID)) << row.className;
        EXPECT_EQ(row.classID, Object::StringToClassID(row.className));
    }
    EXPECT_GT(checked, 0u);
}
