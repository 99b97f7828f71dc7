#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace
{
struct UnaryCase
{
    std::string input;
    std::string expected;
};

struct BinaryCase
{
    std::string a, b;
    std::string expected;
};

void RunUnary(const char* name, std::string (*operation)(std::string_view), const std::vector<UnaryCase>& cases)
{
    for (const UnaryCase& c : cases)
        EXPECT_EQ(operation(c.input), c.expected) << name << "(\"" << c.input << "\")";
}
}

TEST(PathNameUtility, PathAppendComponent)
{
    std::vector<BinaryCase> cases = {
        {"a/", "/b", "a/b"},  {"a", "b", "a/b"},   {"a/", "//b", "a//b"}, {"a/", "b", "a/b"},
        {"a", "/b", "a/b"},   {"", "b", "b"},      {"a", "", "a"},        {"", "", ""},
        {"/", "/", "/"},      {"a//", "b", "a//b"}, {"", "/b", "/b"},
    };
    for (const BinaryCase& c : cases)
        EXPECT_EQ(PathAppendComponent(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(PathNameUtility, PathAppendExtension)
{
    std::vector<BinaryCase> cases = {
        {"file", "txt", "file.txt"}, {"file", "", "file"}, {"", "txt", ".txt"}, {"a.b", "c", "a.b.c"}};
    for (const BinaryCase& c : cases)
        EXPECT_EQ(PathAppendExtension(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(PathNameUtility, PathGetExtension)
{
    RunUnary("PathGetExtension", PathGetExtension,
             {{"dir.x/file", ""},
              {"file.tar.gz", "gz"},
              {"file.txt", "txt"},
              {"file", ""},
              {"file.", ""},
              {".hidden", "hidden"},
              {"dir/.hidden", "hidden"},
              {"a/b.c/d.e", "e"},
              {"", ""},
              {"dir/", ""}});
}

TEST(PathNameUtility, PathStripExtension)
{
    RunUnary("PathStripExtension", PathStripExtension,
             {{".hidden", ""},
              {"dir.x/file", "dir.x/file"},
              {"file.tar.gz", "file.tar"},
              {"a/b.c", "a/b"},
              {"file", "file"},
              {"file.", "file"},
              {"", ""}});
}

TEST(PathNameUtility, PathParentDirectory)
{
    RunUnary("PathParentDirectory", PathParentDirectory,
             {{"a/b/c", "a/b"}, {"a/b/", "a/b"}, {"/a", ""}, {"a", ""}, {"", ""}, {"//a", "/"}});
}

TEST(PathNameUtility, PathLastComponent)
{
    RunUnary("PathLastComponent", PathLastComponent,
             {{"a/b/c", "c"}, {"a/b/", ""}, {"file", "file"}, {"/x", "x"}, {"", ""}});
}

TEST(PathNameUtility, StripLeadingSlash)
{
    RunUnary("StripLeadingSlash", StripLeadingSlash,
             {{"/a", "a"}, {"/", "/"}, {"//a", "//a"}, {"a/", "a/"}, {"", ""}, {"/a/b", "a/b"}});
}

TEST(PathNameUtility, ConvertBackslashesToSlashes)
{
    std::vector<UnaryCase> cases = {{"a\\b\\c", "a/b/c"}, {"\\\\x", "//x"}, {"plain", "plain"}, {"", ""}};
    for (const UnaryCase& c : cases)
    {
        std::string text = c.input;
        ConvertBackslashesToSlashes(text);
        EXPECT_EQ(text, c.expected) << c.input;
        std::vector<char> chars(c.input.begin(), c.input.end());
        chars.push_back('\0');
        ConvertBackslashesToSlashes(chars.data());
        EXPECT_EQ(std::string(chars.data()), c.expected) << c.input;
    }
}

TEST(PathNameUtility, SplitByCharacter)
{
    struct Case
    {
        std::string text;
        char separator;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"a/b/c", '/', {"a", "b", "c"}},
        {"//a//b/", '/', {"a", "b"}},
        {"", '/', {}},
        {"///", '/', {}},
        {"abc", '/', {"abc"}},
        {"a;b", ';', {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitByCharacter(c.text, c.separator), c.expected) << c.text;
}

TEST(PathNameUtility, StripDriveAndUNCPrefix)
{
    RunUnary("StripDriveAndUNCPrefix", StripDriveAndUNCPrefix,
             {
                 {"C:/dir/file", "/dir/file"},
                 {"C:\\dir\\file", "/dir/file"},
                 {"//?/C:/dir/file", "/dir/file"},
                 {"\\\\?\\C:\\dir\\file", "/dir/file"},
                 {"//?/UNC/server/share/dir", "/dir"},
                 {"//?/Volume{1234}/dir/x", "/x"},
                 {"//./COM1/x", "/x"},
                 {"//./C:/dir", "/dir"},
                 {"//server/share/dir", "/dir"},
                 {"\\\\server\\share\\dir\\file", "/dir/file"},
                 {"//server/share", "/share"},
                 {"//server", ""},
                 {"c:file", "file"},
                 {"a:b:c", "b:c"},
                 {"/plain/path", "/plain/path"},
                 {"relative/path", "relative/path"},
                 {"", ""},
             });
}

TEST(PathNameUtility, NormalizePath)
{
    struct Case
    {
        std::string input;
        bool relative;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"a/./b/../c", true, "a/c"},
        {"/../x", true, "x"},
        {"/../x", false, "/../x"},
        {"a//b/", true, "a/b/"},
        {"/a//b/", false, "/a/b/"},
        {"/a/b", true, "a/b"},
        {"../../x", false, "../../x"},
        {"a/../../x", false, "../x"},
        {"a/../../x", true, "x"},
        {"a/b/../..", true, ""},
        {"./", true, ""},
        {"/", false, ""},
        {"", true, ""},
        {"C:\\dir\\.\\file", false, "/dir/file"},
        {"//server/share/dir/../x", false, "/x"},
        {"a/.../b", true, "a/.../b"},
        {"a:b:c/d", true, "c/d"},  // every drive-like prefix goes, so normalising twice changes nothing
    };
    for (const Case& c : cases)
    {
        std::string once = NormalizePath(c.input, c.relative);
        EXPECT_EQ(once, c.expected) << c.input << (c.relative ? " (relative)" : " (absolute)");
        if (c.relative)
        {
            EXPECT_EQ(NormalizePath(once, true), once) << c.input;
        }
    }
}

TEST(PathNameUtility, SkipPathPrefix)
{
    struct Case
    {
        std::string text, prefix;
        bool anchored;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"archive:/CAB-1/file", "archive:", true, "CAB-1/file"},
        {"x/archive:/CAB-1/file", "archive:", true, "x/archive:/CAB-1/file"},
        {"x/archive://CAB-1/file", "archive:", false, "CAB-1/file"},
        {"no/prefix", "archive:", false, "no/prefix"},
        {"//lead", "", true, "lead"},
        {"pre", "pre", true, ""},
        {"pre///", "pre", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkipPathPrefix(c.text, c.prefix, c.anchored), c.expected)
            << c.text << " / " << c.prefix << (c.anchored ? " anchored" : "");
}

TEST(PathNameUtility, IsPathInDirectory)
{
    struct Case
    {
        std::string path, directory;
        bool expected;
    };
    std::vector<Case> cases = {
        {"dir/a", "dir", true},   {"dir2/a", "dir", false}, {"dir", "dir", true},     {"DIR/a", "dir", true},
        {"dir/a", "DiR", true},   {"di", "dir", false},     {"anything", "", true},   {"dir/a", "dir/", true},
        {"dira", "dir", false},   {"other/a", "dir", false}, {"d\xC9r/a", "d\xE9r", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathInDirectory(c.path, c.directory), c.expected) << c.path << " in " << c.directory;
}
