/*
 * Checks how host file names become DOS 8.3 names in code page 437. A table of name lists goes
 * through MakeDosNames, once as given and once reversed, because the numbers in aliases such as
 * VERYLO~1.TXT must depend on the names alone and not on the order of listing. NormalizeDosName is
 * checked on single names, which it cuts or refuses without giving an alias. The last test writes
 * real files and reads them back through ListHostFolder.
 */
#include "dos/dos_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "dos/host_folder.h"
#include "tests/dos/temp_drive.h"
#include "tests/support/case_name.h"

namespace {

// One folder's names and their results. The two lists pair by index, so a name added to one needs
// its partner at the same place in the other.
struct NamesCase {
    const char* name;
    std::vector<std::string> host;
    std::vector<std::string> dos;  // in the order of host
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamesCase; without it a failing parameter would be printed as raw bytes.
void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

// Numbers go out in byte order of the host names, and a number is skipped when a real name already
// has that alias. In the row with A~999999.TXT the names with more blanks sort first, a blank
// (20h) being below a dot (2Eh): four blanks take A~1, three find A~2 in use and take A~3, then
// two get A~4 and one gets A~5. The base gives way to the digits to stay within eight characters,
// as in LONGNA~9 and then LONGN~10.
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
    // Accented names: the expected bytes are the CP437 code chart's
    // (80h C cedilla ... A5h N tilde), the host names UTF-8 as Linux holds them.
    {"accented letter with a capital in the code page", {"caf\xC3\xA9.txt"}, {"CAF\x90.TXT"}},
    {"accented letters, composed (NFC)",
     {"\xC3\x9Cn\xC3\xAF"
      "c\xC3\xB6"
      "d\xC3\xA9.txt"},  // U diaeresis, i diaeresis, ...
     {"\x9ANIC\x99"
      "D\x90.TXT"}},
    {"accented letters, decomposed (NFD)",
     {"U\xCC\x88ni\xCC\x88"
      "co\xCC\x88"
      "de\xCC\x81.txt"},
     {"\x9ANIC\x99"
      "D\x90.TXT"}},
    {"NFC and NFD of one name: both aliased in byte order",
     {"\xC3\x9C"
      "ber.txt",
      "U\xCC\x88"
      "ber.txt"},
     {"\x9A"
      "BER~2.TXT",
      "\x9A"
      "BER~1.TXT"}},
    {"letters the code page has only in small: the plain capital",
     {"\xC3\xA2\xC3\xBA\xC3\xBF.\xC3\xAF"},  // a circumflex, u acute, y diaeresis . i diaeresis
     {"AUY.I"}},
    {"capitals the code page lacks: the plain capital",
     {"\xC3\x80la.txt"},  // A grave
     {"ALA.TXT"}},
    {"a e ae o a ring n c: their capitals",
     {"\xC3\xA4\xC3\xA6\xC3\xB6\xC3\xA5\xC3\xB1\xC3\xA7"},
     {"\x8E\x92\x99\x8F\xA5\x80"}},
    {"signs and letters without case kept",
     {"stra\xC3\x9F"
      "e\xC2\xA3.txt"},
     {"STRA\xE1"
      "E\x9C.TXT"}},
    {"long accented name",
     {"\xC3\x9C"
      "berraschung.gif"},
     {"\x9A"
      "BERRA~1.GIF"}},
    {"accented and dotted", {"r\xC3\xA9sum\xC3\xA9.final.doc"}, {"R\x90SUM\x90~1.DOC"}},
    {"same accented name once upper-cased",
     {"Caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},
     {"CAF\x90~1.TXT", "CAF\x90~2.TXT"}},
    {"an accented name yields to the ASCII one it looks like",
     {"na\xC3\xAFve.txt", "naive.txt"},
     {"NAIVE~1.TXT", "NAIVE.TXT"}},
    {"character the code page lacks", {"snow\xE2\x98\x83.txt"}, {"SNOW_~1.TXT"}},
    {"combining mark without its letter", {"x\xCC\x81.txt"}, {"X_~1.TXT"}},
    {"sign the code page keeps among its control codes",
     {"\xC2\xA7"
      "1.txt"},
     {"_1~1.TXT"}},
    {"invalid UTF-8 byte", {"bad\xFF.gif"}, {"BAD_~1.GIF"}},
    {"overlong form is no UTF-8", {"\xC1\x81.txt"}, {"__~1.TXT"}},
    {"cut UTF-8 sequence", {"ab\xC3"}, {"AB_~1"}},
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
    {"plain names of an alias's form take their numbers, others none",
     {"abcdefgh01.txt", "abcdefgh02.txt", "abcdefgh03.txt", "abcdefgh04.txt", "abcdefgh05.txt",
      "abcdefgh06.txt", "abcdefgh07.txt", "abcdefgh08.txt", "abcdefgh09.txt", "abcdefgh10.txt",
      "abcdefgh11.txt", "ABCDEF~2.TXT", "ABCDE~10.TXT", "ABCDE~01.TXT", "A~999999.TXT", "ABCDEF~3.",
      "~1.TXT", "x~y.txt", "ABCDEF~0.TXT"},
     {"ABCDEF~1.TXT", "ABCDEF~3.TXT", "ABCDEF~4.TXT", "ABCDEF~5.TXT", "ABCDEF~6.TXT",
      "ABCDEF~7.TXT", "ABCDEF~8.TXT", "ABCDEF~9.TXT", "ABCDE~11.TXT", "ABCDE~12.TXT",
      "ABCDE~13.TXT", "ABCDEF~2.TXT", "ABCDE~10.TXT", "ABCDE~01.TXT", "A~999999.TXT", "ABCDEF~1",
      "~1.TXT", "X~Y.TXT", "ABCDEF~0.TXT"}},
    {"a plain name of a number far beyond the others",
     {"A~999999.TXT", "a .txt", "A~2.TXT", "a  .txt", "a   .txt", "a    .txt"},
     {"A~999999.TXT", "A~5.TXT", "A~2.TXT", "A~4.TXT", "A~3.TXT", "A~1.TXT"}},
    {"plain names beside aliases", {"a.txt", "a b.txt", "ab.txt"}, {"A.TXT", "AB~1.TXT", "AB.TXT"}},
};

class DosNamesTest : public testing::TestWithParam<NamesCase> {};

TEST_P(DosNamesTest, HostNamesGetTheirDosNames) {
    const NamesCase& c = GetParam();
    std::vector<dos::DosName> names = dos::MakeDosNames(c.host);
    // Stops here on a count mismatch, because the loop below uses the positions of names to index
    // c.dos and c.host.
    ASSERT_EQ(names.size(), c.dos.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].Str(), c.dos[i]) << "host name " << c.host[i];
        // Checks the form as well as the value: apart from the dot, each byte must be one
        // IsDosNameChar accepts. The cast keeps codes from 80h up from turning negative where char
        // is signed.
        for (char ch : names[i].View())
            EXPECT_TRUE(ch == '.' || dos::IsDosNameChar(static_cast<unsigned char>(ch)))
                << "character " << int(ch) << " in " << names[i].Str();
    }
    // Another process listing the folder in another order sees the same names.
    std::vector<std::string> reversed(c.host.rbegin(), c.host.rend());
    std::vector<dos::DosName> again = dos::MakeDosNames(reversed);
    // Entry i of the reversed list is host name size - 1 - i of the row, so with three names
    // again[0] belongs to c.dos[2].
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].Str(), c.dos[c.dos.size() - 1 - i]);
}

INSTANTIATE_TEST_SUITE_P(Table, DosNamesTest, testing::ValuesIn(NamesCases),
                         testsupport::CaseName());

// stored is compared only in rows with valid set.
struct NormalizeCase {
    const char* given;
    bool valid;
    const char* stored;
};

// Cutting here is plain truncation to eight and three characters: LONGFILENAME.TEXT gives
// LONGFILE.TEX, with no numbered alias. Input is taken as code page bytes and not as UTF-8, so C3h
// A9h stays two characters, while 83h and A3h, which have no capital in the page, become plain A
// and U.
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
        // The bytes are CP437: every code from 80h up is a character of a name.
        {"CAF\xC3\xA9", true, "CAF\xC3\xA9"},
        {"caf\x82.txt", true, "CAF\x90.TXT"},  // e acute upper-cased
        {"\x84\x94\xA4", true, "\x8E\x99\xA5"},
        {"\x83\xA3", true, "AU"},
        {"A\x7F", false, ""},
    };
    for (const NormalizeCase& c : cases) {
        dos::DosName out;
        EXPECT_EQ(dos::NormalizeDosName(c.given, out), c.valid) << c.given;
        if (c.valid) {
            EXPECT_EQ(out.Str(), c.stored) << c.given;
        }
    }
}

// A folder of mixed names keeps the aliases its ASCII names always had:
// the expectations are what the scheme gave before names were read as
// UTF-8, the non-ASCII names among them sorting before some ASCII ones of
// their prefix (AB_LON..., Datafile...), where their numbers stay taken.
TEST(DosNamesOfAFolder, AsciiNamesKeepTheirAliases) {
    // The numbers follow from byte order over the whole folder, so adding or removing one name can
    // shift others. The accented Datafile has a capital D (44h), sorts before datafile01 (64h) and
    // takes DATAFI~1; the small ones therefore start at ~2 and the ninth gets DATAF~10. The
    // accented AB_LON name needs no alias, yet ab_long_x.txt gets AB_LON~2 and not ~1.
    const std::map<std::string, std::string> expected = {
        {"my-company-logo.gif", "MY-COM~2.GIF"},
        {"my-company-logo-2.gif", "MY-COM~1.GIF"},
        {"My Company.gif", "MYCOMP~1.GIF"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {".bashrc", "BASHRC~1"},
        {"photo.jpeg", "PHOTO~1.JPE"},
        {"a+b.txt", "A_B~1.TXT"},
        {"notes.", "NOTES~1"},
        {"ab_long_x.txt", "AB_LON~2.TXT"},
        {"Readme.txt", "README~2.TXT"},
        {"README.TXT", "README~1.TXT"},
        {"plain.txt", "PLAIN.TXT"},
        {"LONGNA~1.TXT", "LONGNA~1.TXT"},
        {"longname.txt", "LONGNAME.TXT"},
        {"datafile01.dat", "DATAFI~2.DAT"},
        {"datafile02.dat", "DATAFI~3.DAT"},
        {"datafile03.dat", "DATAFI~4.DAT"},
        {"datafile04.dat", "DATAFI~5.DAT"},
        {"datafile05.dat", "DATAFI~6.DAT"},
        {"datafile06.dat", "DATAFI~7.DAT"},
        {"datafile07.dat", "DATAFI~8.DAT"},
        {"datafile08.dat", "DATAFI~9.DAT"},
        {"datafile09.dat", "DATAF~10.DAT"},
        {"datafile10.dat", "DATAF~11.DAT"},
        {"datafile11.dat", "DATAF~12.DAT"},
        {"naive.txt", "NAIVE.TXT"},
        // The non-ASCII names as they read now (they were AB_LON~1.TXT,
        // NA__VE~1.TXT, CAF__~1.TXT and DATAFI~1.DAT).
        {"AB_LON\xC3\xA9.txt", "AB_LON\x90.TXT"},
        {"na\xC3\xAFve.txt", "NAIVE~1.TXT"},
        {"caf\xC3\xA9.txt", "CAF\x90.TXT"},
        {"Datafile\xC3\xA9.dat", "DATAFI~1.DAT"},
    };
    testing_dos::TempDrive drive;
    // Inside this loop the binding dos hides the namespace dos. README.TXT and Readme.txt are both
    // made, so the host file system has to tell case apart.
    for (const auto& [host, dos] : expected) drive.File(host);
    std::vector<dos::HostEntry> entries;
    ASSERT_TRUE(dos::ListHostFolder(drive.root, entries));
    // The equal count catches a file left out of the listing, and at() below throws for a host
    // name that is not in the map.
    ASSERT_EQ(entries.size(), expected.size());
    for (const dos::HostEntry& e : entries) EXPECT_EQ(e.dos.Str(), expected.at(e.host)) << e.host;
}

}  // namespace
