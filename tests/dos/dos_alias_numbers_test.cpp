// The alias numbers of big folders: the expectations are the aliases the
// folders had before the numbering was made linear, so a faster numbering
// gives every name the same alias.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/dos_names.h"
#include "tests/support/big_folder_names.h"
#include "tests/support/case_name.h"

namespace {

// FNV-1a over every host name and its DOS name, in byte order of the host
// names, so the order a folder is read in does not change it.
uint64_t Fingerprint(const std::map<std::string, std::string>& names) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](std::string_view s) {
        // The cast matters where char is signed: a byte such as 0xC3 would be sign-extended and
        // flip the upper bits of the hash too, so the result would depend on the platform.
        for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        // Mixes in an end mark after each string, so that "ab" then "c" does not hash like "a"
        // then "bc".
        h = (h ^ 0xFF) * 1099511628211ull;
    };
    for (const auto& [host, dos] : names) {
        add(host);
        add(dos);
    }
    return h;
}

// The DOS names by host name, of the names in the order given and reversed:
// another process may read the folder in another order.
std::map<std::string, std::string> NamesBothWays(const std::vector<std::string>& host) {
    std::map<std::string, std::string> r;
    // The result is matched to the host names by index: entry i is the alias of name i in the list
    // passed in.
    std::vector<dos::DosName> dos = dos::MakeDosNames(host);
    for (size_t i = 0; i < host.size(); ++i) r[host[i]] = dos[i].Str();
    std::vector<std::string> reversed(host.rbegin(), host.rend());
    std::vector<dos::DosName> again = dos::MakeDosNames(reversed);
    // Compared by host name and not by position, since the second list runs the other way. A
    // mismatch is reported and the loop goes on; the aliases of the first pass are the ones
    // returned.
    for (size_t i = 0; i < reversed.size(); ++i)
        EXPECT_EQ(again[i].Str(), r[reversed[i]]) << "read backwards: " << reversed[i];
    return r;
}

// The file list comes from a function, so it is built when the test runs and not while the table
// is set up. The samples give readable failures for chosen names; the fingerprint covers the
// remaining ones, too many to list.
struct BigFolderCase {
    const char* name;
    std::vector<std::string> (*files)();
    uint64_t fingerprint;
    std::map<std::string, std::string> samples;
};

void PrintTo(const BigFolderCase& c, std::ostream* os) {
    *os << c.name;
}

// An alias has at most eight characters before the dot, so a longer number leaves fewer letters.
// file00009 takes FILE00~9, file00010 moves to FILE0~10 and file00100 to FILE~100. file01000
// starts a fresh prefix at FILE01~1, but once its nine are used up, file01009 finds the numbers of
// FILE0 and FILE taken as well and gets FIL~1000. In the same way file10180 follows FIL~9999 with
// FI~10000.
const BigFolderCase BigFolderCases[] = {
    {"numbered files",
     testsupport::NumberedFiles,
     0xda114f4655e2609aull,
     {
         // Each prefix's first nine, then the shorter aliases the prefixes share.
         {"file00001.txt", "FILE00~1.TXT"}, {"file00009.txt", "FILE00~9.TXT"},
         {"file00010.txt", "FILE0~10.TXT"}, {"file00099.txt", "FILE0~99.TXT"},
         {"file00100.txt", "FILE~100.TXT"}, {"file00999.txt", "FILE~999.TXT"},
         {"file01000.txt", "FILE01~1.TXT"}, {"file01008.txt", "FILE01~9.TXT"},
         {"file01009.txt", "FIL~1000.TXT"}, {"file10009.txt", "FILE1~10.TXT"},
         {"file10098.txt", "FILE1~99.TXT"}, {"file10179.txt", "FIL~9999.TXT"},
         {"file10180.txt", "FI~10000.TXT"}, {"file20009.txt", "FILE2~10.TXT"},
         {"file30098.txt", "FILE3~99.TXT"}, {"file31991.txt", "FI~31442.TXT"},
         {"file32000.txt", "FILE32~1.TXT"}, {"file32008.txt", "FILE32~9.TXT"},
         {"file32765.txt", "FI~32207.TXT"}, {"file32766.txt", "FI~32208.TXT"},
         {"file32767.txt", "FI~32209.TXT"},
     }},
    {"mixed long names",
     testsupport::MixedFiles,
     0x55619f73ebdb4910ull,
     {
         {"PHOT~1.JPE", "PHOT~1.JPE"},
         {"PHOT~100.JPE", "PHOT~100.JPE"},
         {"photo 2181.jpeg", "PHOT~325.JPE"},  // past the plain names PHOT~1 .. PHOT~324
         {"photo 21765.gif", "PHOT~100.GIF"},
         {"Report final_1.jpeg", "REPO~271.JPE"},
         {"Report final 10905.gif", "REPOR~10.GIF"},
         {"datafile_2.txt", "DATA~453.TXT"},
         {"datafile 10842.txt", "DATAFI~9.TXT"},
         {"datafile 10962.txt", "DATAF~10.TXT"},
         {"datafile 20802.txt", "DATA~100.TXT"},
         {"\xC3\x9Cn\xC3\xAF"
          "c\xC3\xB6"
          "d\xC3\xA9 3",
          "\x9ANIC~184"},
         {"U\xCC\x88"
          "bersicht der Logos 32766.jpeg",  // decomposed (NFD)
          "\x9A"
          "BER~209.JPE"},
         {"a b_32767.txt", "AB_327~1.TXT"},
     }},
};

// One run per big folder; it needs no drive, because the aliases are worked out from the list of
// names alone.
class BigFolderTest : public testing::TestWithParam<BigFolderCase> {};

TEST_P(BigFolderTest, KeepsTheAliasesItHad) {
    const BigFolderCase& c = GetParam();
    std::vector<std::string> files = c.files();
    std::map<std::string, std::string> names = NamesBothWays(files);
    // The map is keyed by host name, so a name listed twice would fold into one entry and leave
    // the map smaller than the list.
    ASSERT_EQ(names.size(), files.size());
    for (const auto& [host, dos] : c.samples) {
        // Checked before the lookup below, because operator[] would insert an empty alias for a
        // missing name and so change the fingerprint as well.
        ASSERT_EQ(names.count(host), 1u) << host;
        EXPECT_EQ(names[host], dos) << host;
    }
    // Comes after the samples: a changed hash tells that some alias moved but not which, while a
    // failed sample names the file.
    EXPECT_EQ(Fingerprint(names), c.fingerprint);
}

// The last argument makes the name of each test from its case, where googletest would otherwise
// use the index.
INSTANTIATE_TEST_SUITE_P(Table, BigFolderTest, testing::ValuesIn(BigFolderCases),
                         testsupport::CaseName());

// A small folder of long, accented and colliding names: prefixes cut
// shorter meet at the same two-digit aliases (LONGN~nn), plain names take
// numbers an alias would have had, accented names are numbered again among
// the ASCII names' aliases.
TEST(DosNamesOfAMixedFolder, KeepTheAliasesTheyHad) {
    // Plain names block numbers: LONGNA~3.TXT exists, so longname03 gets ~4, and LONGN~16.TXT
    // makes longnbxx12 go from ~15 to ~17. Names that differ in case are numbered in byte order,
    // not table order: README.TXT ~1, Readme.txt ~2, readme.TXT ~3. Host names are UTF-8 and DOS
    // names single bytes of a DOS code page, so composed and decomposed Ü both become \x9A.
    // Literals are split after some escapes because a hex escape swallows following hex digits,
    // such as the c after \xAF.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"longname01.txt", "LONGNA~1.TXT"},
        {"longname02.txt", "LONGNA~2.TXT"},
        {"longname03.txt", "LONGNA~4.TXT"},
        {"longname04.txt", "LONGNA~5.TXT"},
        {"longname05.txt", "LONGNA~6.TXT"},
        {"longname06.txt", "LONGNA~7.TXT"},
        {"longname07.txt", "LONGNA~8.TXT"},
        {"longname08.txt", "LONGNA~9.TXT"},
        {"longname09.txt", "LONGN~10.TXT"},
        {"longname10.txt", "LONGN~11.TXT"},
        {"longname11.txt", "LONGN~12.TXT"},
        {"longname12.txt", "LONGN~13.TXT"},
        {"longnbxx01.txt", "LONGNB~1.TXT"},
        {"longnbxx02.txt", "LONGNB~2.TXT"},
        {"longnbxx03.txt", "LONGNB~3.TXT"},
        {"longnbxx04.txt", "LONGNB~4.TXT"},
        {"longnbxx05.txt", "LONGNB~5.TXT"},
        {"longnbxx06.txt", "LONGNB~6.TXT"},
        {"longnbxx07.txt", "LONGNB~7.TXT"},
        {"longnbxx08.txt", "LONGNB~8.TXT"},
        {"longnbxx09.txt", "LONGNB~9.TXT"},
        {"longnbxx10.txt", "LONGN~14.TXT"},
        {"longnbxx11.txt", "LONGN~15.TXT"},
        {"longnbxx12.txt", "LONGN~17.TXT"},
        {"longnbxx13.txt", "LONGN~18.TXT"},
        {"LONGN~16.TXT", "LONGN~16.TXT"},
        {"LONGNA~3.TXT", "LONGNA~3.TXT"},
        {"\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9_1.txt",
         "\x9ANIC\x99"
         "D~2.TXT"},
        {"\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9_2.txt",
         "\x9ANIC\x99"
         "D~3.TXT"},
        {"U\xCC\x88ni\xCC\x88"
         "co\xCC\x88"
         "de\xCC\x81_1.txt",
         "\x9ANIC\x99"
         "D~1.TXT"},
        {"UNICOD~1.TXT", "UNICOD~1.TXT"},
        {"unicode_3.txt", "UNICOD~2.TXT"},
        {"r\xC3\xA9sum\xC3\xA9-2024.doc", "R\x90SUM\x90~1.DOC"},
        {"resume-2024.doc", "RESUME~2.DOC"},
        {"resume-2023.doc", "RESUME~1.DOC"},
        {"R\xC3\xA9SUM\xC3\xA9.DOC", "R\x90SUM\x90.DOC"},
        {".config-file", "CONFIG~2"},
        {".Config-file", "CONFIG~1"},
        {"picture.jpeg", "PICTUR~3.JPE"},
        {"picture.jpg", "PICTURE.JPG"},
        {"PICTUR~1.JPE", "PICTUR~1.JPE"},
        {"Picture.jpeg", "PICTUR~2.JPE"},
        {"a b.txt", "AB~1.TXT"},
        {"ab.txt", "AB.TXT"},
        {"a+b.txt", "A_B~1.TXT"},
        {"a_b.txt", "A_B.TXT"},
        {"Readme.txt", "README~2.TXT"},
        {"README.TXT", "README~1.TXT"},
        {"readme.TXT", "README~3.TXT"},
        {"snow\xE2\x98\x83man.txt", "SNOW_M~1.TXT"},
        {"snow_man.txt", "SNOW_MAN.TXT"},
        {"snow man.txt", "SNOWMA~1.TXT"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"archive.tar.bz2", "ARCHIV~1.BZ2"},
        {"archive.zip", "ARCHIVE.ZIP"},
        {"caf\xC3\xA9.txt", "CAF\x90~2.TXT"},
        {"CAF\xC3\x89.TXT", "CAF\x90~1.TXT"},
        {"cafe.txt", "CAFE.TXT"},
        {"stra\xC3\x9F"
         "e.txt",
         "STRA\xE1"
         "E.TXT"},
        {"bad\xFFname.gif", "BAD_NA~1.GIF"},
        {"bad_name.gif", "BAD_NAME.GIF"},
    };
    // The host names go in as the table lists them, which mixes plain names with names that need
    // an alias; the helper then repeats the run backwards.
    std::vector<std::string> host;
    for (const auto& [h, d] : expected) host.push_back(h);
    std::map<std::string, std::string> names = NamesBothWays(host);
    // Uses at and not operator[]: a host name without a result throws here, where operator[] would
    // compare against an empty string it had just made.
    for (const auto& [h, d] : expected) EXPECT_EQ(names.at(h), d) << h;
}

}  // namespace
