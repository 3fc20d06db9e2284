#include "dos/dos_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NamesCase {
    const char* name;
    std::vector<std::string> host;
    std::vector<std::string> dos;  // in the order of host
};

void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

const NamesCase NamesCases[] = {
    {"upper case kept", {"README.TXT"}, {"README.TXT"}},
    {"lower case upper-cased", {"readme.txt"}, {"README.TXT"}},
    {"no extension", {"makefile"}, {"MAKEFILE"}},
    {"valid punctuation kept", {"a-b_c!{}.~x$"}, {"A-B_C!{}.~X$"}},
    {"long name", {"verylongname.txt"}, {"VERYLO~1.TXT"}},
    {"long extension cut", {"photo.jpeg"}, {"PHOTO~1.JPE"}},
    {"extension from the last dot", {"archive.tar.gz"}, {"ARCHIV~1.GZ"}},
    {"leading dot", {".bashrc"}, {"BASHRC~1"}},
    {"trailing dot", {"notes."}, {"NOTES~1"}},
    {"spaces dropped", {"my file.txt"}, {"MYFILE~1.TXT"}},
    {"invalid characters", {"a+b=c.txt"}, {"A_B_C~1.TXT"}},
    {"utf-8 bytes", {"caf\xC3\xA9.txt"}, {"CAF__~1.TXT"}},
    {"control characters", {"bell\a.t\tx"}, {"BELL_~1.T_X"}},
    {"nothing usable left", {"  "}, {"_~1"}},
    {"same name once upper-cased: both aliased in byte order",
     {"Readme.txt", "README.TXT"},
     {"README~2.TXT", "README~1.TXT"}},
    {"one prefix numbered in byte order",
     {"longname2.txt", "longname1.txt", "longname3.txt"},
     {"LONGNA~2.TXT", "LONGNA~1.TXT", "LONGNA~3.TXT"}},
    {"alias skips a real name",
     {"longname1.txt", "LONGNA~1.TXT"},
     {"LONGNA~2.TXT", "LONGNA~1.TXT"}},
    {"ten aliases shorten the base",
     {"longname01", "longname02", "longname03", "longname04", "longname05", "longname06",
      "longname07", "longname08", "longname09", "longname10"},
     {"LONGNA~1", "LONGNA~2", "LONGNA~3", "LONGNA~4", "LONGNA~5", "LONGNA~6", "LONGNA~7",
      "LONGNA~8", "LONGNA~9", "LONGN~10"}},
    {"plain names beside aliases", {"a.txt", "a b.txt", "ab.txt"}, {"A.TXT", "AB~1.TXT", "AB.TXT"}},
};

class DosNamesTest : public testing::TestWithParam<NamesCase> {};

TEST_P(DosNamesTest, HostNamesGetTheirDosNames) {
    const NamesCase& c = GetParam();
    std::vector<dos::DosName> names = dos::MakeDosNames(c.host);
    ASSERT_EQ(names.size(), c.dos.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].Str(), c.dos[i]) << "host name " << c.host[i];
        for (char ch : names[i].View())
            EXPECT_TRUE(ch == '.' || dos::IsDosNameChar(static_cast<unsigned char>(ch)))
                << "character " << int(ch) << " in " << names[i].Str();
    }
    // Another process listing the folder in another order sees the same names.
    std::vector<std::string> reversed(c.host.rbegin(), c.host.rend());
    std::vector<dos::DosName> again = dos::MakeDosNames(reversed);
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].Str(), c.dos[c.dos.size() - 1 - i]);
}

INSTANTIATE_TEST_SUITE_P(Table, DosNamesTest, testing::ValuesIn(NamesCases),
                         [](const testing::TestParamInfo<NamesCase>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

struct NormalizeCase {
    const char* given;
    bool valid;
    const char* stored;
};

TEST(NormalizeDosName, CutsAndRefusesAsDosDoes) {
    const NormalizeCase cases[] = {
        {"readme.txt", true, "README.TXT"},
        {"LONGFILENAME.TEXT", true, "LONGFILE.TEX"},
        {"NAME.", true, "NAME"},
        {"A", true, "A"},
        {"*.GIF", false, ""},
        {"A?.TXT", false, ""},
        {"A.B.C", false, ""},
        {".GIF", false, ""},
        {"", false, ""},
        {"MY FILE", false, ""},
        {"A\tB", false, ""},
        {"CAF\xC3\xA9", false, ""},
    };
    for (const NormalizeCase& c : cases) {
        dos::DosName out;
        EXPECT_EQ(dos::NormalizeDosName(c.given, out), c.valid) << c.given;
        if (c.valid) {
            EXPECT_EQ(out.Str(), c.stored) << c.given;
        }
    }
}

}  // namespace
