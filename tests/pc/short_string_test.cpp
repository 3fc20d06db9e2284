/*
 * Runs pc::ShortString through tables of small cases and a few single tests, to pin how it cuts,
 * edits, reads, orders and joins text. A row of an edit, access or join table carries a lambda
 * that does one operation; the parameterized test builds a Five from the row's start value, calls
 * the lambda and compares the outcome with the row. Five has room for five characters, so a cut or
 * a refusal shows with short literals. The rows are constant and share no string, so they can run
 * in any order.
 */
#include "pc/short_string.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/case_name.h"

namespace {

using Five = pc::ShortString<5>;

// One change to a string of at most five characters: what it holds after,
// and what the change answered (true when the change has no answer).
struct EditCase {
    const char* name;
    const char* start;
    // A plain function pointer, so a row's lambda may not capture anything; what it needs is s or
    // stands in its body.
    bool (*edit)(Five& s);
    const char* expected;
    bool answer;
};

// GoogleTest finds this through the argument's namespace and prints the row's name in a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

// Storing and appending drop what does not fit without a word, while Insert is all or nothing: it
// answers false and leaves the string as it was. So only the Insert rows return an answer from the
// string; the other lambdas return a fixed true.
const EditCase editCases[] = {
    // Storing cuts to the capacity, from every kind of source.
    {"assign a view cuts", "",
     [](Five& s) {
         s = std::string_view("abcdefg");
         return true;
     },
     "abcde", true},
    {"assign a C string cuts", "",
     [](Five& s) {
         s = "abcdefg";
         return true;
     },
     "abcde", true},
    {"assign a std::string cuts", "",
     [](Five& s) {
         s = std::string("abcdefg");
         return true;
     },
     "abcde", true},
    {"assign a longer short string cuts", "",
     [](Five& s) {
         // The source has the larger capacity and holds all nine characters; they are cut to five
         // only on the way into s.
         s = pc::ShortString<9>("abcdefghi");
         return true;
     },
     "abcde", true},
    {"construct from a long value cuts", "",
     [](Five& s) {
         // Here the constructor cuts: the temporary already holds vwxyz, and the assignment copies
         // five characters into five places.
         s = Five("vwxyz!?");
         return true;
     },
     "vwxyz", true},
    {"assign exactly the capacity", "x",
     [](Five& s) {
         s = "12345";
         return true;
     },
     "12345", true},
    {"assign empty", "abc",
     [](Five& s) {
         s = "";
         return true;
     },
     "", true},
    {"assign its own tail", "abcde",
     [](Five& s) {
         // The source is a view of s itself, so characters move from indexes 2 to 4 down to 0 to 2
         // while they are being read. An assignment that cleared the string before copying would
         // lose them.
         s = s.View().substr(2);
         return true;
     },
     "cde", true},
    // Appending keeps what fits.
    {"append what fits", "ab",
     [](Five& s) {
         s.Append("cd");
         return true;
     },
     "abcd", true},
    {"append cuts the rest", "abc",
     [](Five& s) {
         // Three characters are held, so two places are left: d and e go in, f and g are dropped.
         s.Append("defg");
         return true;
     },
     "abcde", true},
    {"append to a full string", "abcde",
     [](Five& s) {
         s += "f";
         return true;
     },
     "abcde", true},
    {"append a character", "abcd",
     [](Five& s) {
         s += 'e';
         return true;
     },
     "abcde", true},
    {"append a character when full", "abcde",
     [](Five& s) {
         s += 'f';
         return true;
     },
     "abcde", true},
    {"append a short string cuts", "abc",
     [](Five& s) {
         s += pc::ShortString<4>("wxyz");
         return true;
     },
     "abcwx", true},
    // Inserting needs room and a place inside or at the end.
    {"insert at the front", "bcd", [](Five& s) { return s.Insert(0, 'a'); }, "abcd", true},
    {"insert in the middle", "abd", [](Five& s) { return s.Insert(2, 'c'); }, "abcd", true},
    {"insert at the end", "abc", [](Five& s) { return s.Insert(3, 'd'); }, "abcd", true},
    {"insert filling the last place", "abcd", [](Five& s) { return s.Insert(0, '_'); }, "_abcd",
     true},
    {"insert when full is refused", "abcde", [](Five& s) { return s.Insert(2, 'x'); }, "abcde",
     false},
    {"insert past the end is refused", "abc", [](Five& s) { return s.Insert(4, 'x'); }, "abc",
     false},
    {"insert before the start is refused", "abc", [](Five& s) { return s.Insert(-1, 'x'); }, "abc",
     false},
    // Erasing removes characters from a 0-based index.
    {"erase one", "abcde",
     [](Five& s) {
         // The count defaults to one, so only the b at index 1 goes.
         s.Erase(1);
         return true;
     },
     "acde", true},
    {"erase several", "abcde",
     [](Five& s) {
         s.Erase(1, 3);
         return true;
     },
     "ae", true},
    {"erase the last", "abcde",
     [](Five& s) {
         s.Erase(4);
         return true;
     },
     "abcd", true},
    {"erase more than there is stops at the end", "abcde",
     [](Five& s) {
         // Only d and e stand from index 3 on, so the count of 10 shrinks to 2.
         s.Erase(3, 10);
         return true;
     },
     "abc", true},
    {"erase at the length changes nothing", "abc",
     [](Five& s) {
         s.Erase(3);
         return true;
     },
     "abc", true},
    {"erase before the start changes nothing", "abc",
     [](Five& s) {
         // A negative index is not moved up to 0; if it were, abc would lose its a.
         s.Erase(-1);
         return true;
     },
     "abc", true},
    {"erase none", "abc",
     [](Five& s) {
         // A count of zero is taken as it is and does not fall back to the default of one.
         s.Erase(0, 0);
         return true;
     },
     "abc", true},
    // Cutting and clearing.
    {"truncate keeps the first characters", "abcde",
     [](Five& s) {
         s.Truncate(2);
         return true;
     },
     "ab", true},
    {"truncate longer than the string", "abc",
     [](Five& s) {
         // Four is within the capacity but above the length. A Truncate that looked only at the
         // capacity would make the string longer and count the terminator as a character.
         s.Truncate(4);
         return true;
     },
     "abc", true},
    {"truncate below zero empties", "abc",
     [](Five& s) {
         // Taken as unsigned, -3 would be a huge length and keep everything, so the sign has to be
         // looked at first.
         s.Truncate(-3);
         return true;
     },
     "", true},
    {"clear", "abcde",
     [](Five& s) {
         s.Clear();
         return true;
     },
     "", true},
    // Set replaces a character that exists, never one past the length.
    {"set inside", "abc",
     [](Five& s) {
         s.Set(1, 'X');
         return true;
     },
     "aXc", true},
    {"set past the length", "abc",
     [](Five& s) {
         // Index 3 is inside the buffer, but the terminator stands there. Writing X over it would
         // leave Data() without an end, which the test below checks.
         s.Set(3, 'X');
         return true;
     },
     "abc", true},
    {"set before the start", "abc",
     [](Five& s) {
         s.Set(-1, 'X');
         return true;
     },
     "abc", true},
};

class ShortStringEditTest : public testing::TestWithParam<EditCase> {};

// Reads the result through View, Length, Empty, Data and Str, so an edit that moves the characters
// but forgets the count or the terminator fails on its row.
TEST_P(ShortStringEditTest, HoldsWhatACountedStringHolds) {
    const EditCase& c = GetParam();
    Five s(c.start);
    // The constructor would cut a longer start value and the row would then test another string,
    // so the test stops before the edit.
    ASSERT_EQ(s.View(), c.start) << "start value longer than five";
    EXPECT_EQ(c.edit(s), c.answer);
    EXPECT_EQ(s.View(), c.expected);
    EXPECT_EQ(s.Length(), static_cast<int>(std::string_view(c.expected).size()));
    EXPECT_EQ(s.Empty(), s.Length() == 0);
    // Data() is also a C string: a terminator right after the characters.
    EXPECT_EQ(s.Data()[s.Length()], '\0');
    EXPECT_EQ(s.Str(), c.expected);
}

// The last argument makes the name of the test for a row. GoogleTest wants these names to be
// unique within the suite, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Table, ShortStringEditTest, testing::ValuesIn(editCases),
                         testsupport::CaseName());

// Reading one character: 1-based At as the programs count, 0-based [],
// and 0 for any position the string does not have.
struct AccessCase {
    const char* name;
    const char* value;
    char (*read)(const Five& s);
    char expected;
};

void PrintTo(const AccessCase& c, std::ostream* os) {
    *os << c.name;
}

// At counts from 1 and [] from 0, so At(1) and [0] both read the H of Hello. A position outside
// the string gives a zero character and not a stray byte; [-1] would otherwise read in front of
// the characters.
const AccessCase accessCases[] = {
    {"At(1) is the first", "Hello", [](const Five& s) { return s.At(1); }, 'H'},
    {"At(length) is the last", "Hello", [](const Five& s) { return s.At(5); }, 'o'},
    {"At(0) is nothing", "Hello", [](const Five& s) { return s.At(0); }, '\0'},
    {"At past the length is nothing", "Hel", [](const Five& s) { return s.At(4); }, '\0'},
    {"[0] is the first", "Hello", [](const Five& s) { return s[0]; }, 'H'},
    {"[length] is nothing", "Hel", [](const Five& s) { return s[3]; }, '\0'},
    {"[-1] is nothing", "Hel", [](const Five& s) { return s[-1]; }, '\0'},
    {"Last of a string", "Hel", [](const Five& s) { return s.Last(); }, 'l'},
    {"Last of an empty string", "", [](const Five& s) { return s.Last(); }, '\0'},
    {"Last after a cut", "abcdefg", [](const Five& s) { return s.Last(); }, 'e'},
};

class ShortStringAccessTest : public testing::TestWithParam<AccessCase> {};

TEST_P(ShortStringAccessTest, ReadsOneCharacter) {
    const AccessCase& c = GetParam();
    // The temporary Five lives until the whole expression ends, so the lambda may take it by
    // reference; the character comes back by value.
    EXPECT_EQ(c.read(Five(c.value)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortStringAccessTest, testing::ValuesIn(accessCases),
                         testsupport::CaseName());

// Find answers a 0-based index, unlike At: the first of the two l in hello is 2. Case counts, so L
// is not found.
TEST(ShortString, FindGivesTheFirstIndexOrMinusOne) {
    const Five s("hello");
    EXPECT_EQ(s.Find('l'), 2);
    EXPECT_EQ(s.Find('h'), 0);
    EXPECT_EQ(s.Find('L'), -1);
    EXPECT_TRUE(s.Contains('o'));
    EXPECT_FALSE(s.Contains('\0'));             // the terminator is not a character
    EXPECT_EQ(Five("hellowww").Find('w'), -1);  // cut away on assignment
}

// Ordering of counted strings: byte by byte as unsigned values, the first
// difference decides, and a proper prefix comes first.
struct OrderCase {
    const char* name;
    // Views and not C strings, because one row has a zero byte inside its value and a C string
    // would end there.
    std::string_view a, b;
    int order;  // -1: a before b, 0: equal, 1: a after b
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows above 7Fh catch a signed comparison: E9h is 233 unsigned but -23 as a signed char,
// which would put it before z (122). The zero-byte row is decided at the second byte, 0 against 1.
const OrderCase orderCases[] = {
    {"equal", "LOGO", "LOGO", 0},
    {"both empty", "", "", 0},
    {"empty before anything", "", "A", -1},
    {"proper prefix is smaller", "LOG", "LOGO", -1},
    {"longer after its prefix", "LOGOS", "LOGO", 1},
    {"first difference decides, not length", "B", "AZZZ", 1},
    {"upper case before lower case", "Z", "a", -1},
    {"case makes strings differ", "logo", "LOGO", 1},
    {"bytes above 7Fh after ASCII", "\xE9", "z", 1},
    {"FFh is the largest byte", "\xFF", "\x80", 1},
    {"a zero byte before any other", std::string_view("A\0", 2), "A\x01", -1},
};

class ShortStringOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(ShortStringOrderTest, ComparesByteByByte) {
    const OrderCase& c = GetParam();
    // Different capacities compare by their contents.
    const pc::ShortString<8> a(c.a);
    // Both capacities hold every row uncut, the longest being the five characters of LOGOS. A row
    // longer than eight would be cut in a and could order differently from the view it came from.
    const pc::ShortString<20> b(c.b);
    // Compared with the exact number, so CompareBytes has to give -1, 0 or 1 and not just some
    // value of the right sign.
    EXPECT_EQ(pc::CompareBytes(c.a, c.b), c.order);
    EXPECT_EQ(a == b, c.order == 0);
    EXPECT_EQ(a < b, c.order < 0);
    EXPECT_EQ(a > b, c.order > 0);
    // The operands are swapped: b comes before a exactly when the row says that a comes after b.
    EXPECT_EQ(b<a, c.order> 0);
    EXPECT_EQ(a <= b, c.order <= 0);
    EXPECT_EQ(a == c.b, c.order == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortStringOrderTest, testing::ValuesIn(orderCases),
                         testsupport::CaseName());

TEST(ShortString, EqualsCStringAndView) {
    const Five s("abc");
    EXPECT_TRUE(s == "abc");
    // A comparison that stopped after the three characters of s would call these equal, so the
    // lengths have to count too.
    EXPECT_FALSE(s == "abcd");
    EXPECT_FALSE(s == "ABC");
    EXPECT_TRUE(s == std::string_view("abc"));
}

TEST(ShortString, TwoHundredFiftyFiveIsTheLongest) {
    pc::String255 s(std::string(300, 'x'));
    EXPECT_EQ(s.Length(), 255);
    EXPECT_FALSE(s.Insert(0, 'y'));
    s += "y";
    EXPECT_EQ(s.Length(), 255);
    EXPECT_EQ(s.Last(), 'x');
    // Index 254 is the last of the 255 characters. With 254 left, index 254 is the end of the
    // string, where Insert is allowed again; the z put there is At(255), counted from 1.
    s.Erase(254);
    EXPECT_TRUE(s.Insert(254, 'z'));
    EXPECT_EQ(s.Length(), 255);
    EXPECT_EQ(s.At(255), 'z');
}

// The parts have 400 characters together. The result keeps all 200 a and the first 55 b, so the
// change from a to b lies between At(200) and At(201).
TEST(ShortString, JoiningGivesAtMost255) {
    const pc::ShortString<200> a(std::string(200, 'a'));
    const pc::ShortString<200> b(std::string(200, 'b'));
    const pc::String255 joined = a + b;
    EXPECT_EQ(joined.Length(), 255);
    EXPECT_EQ(joined.At(200), 'a');
    EXPECT_EQ(joined.At(201), 'b');
    EXPECT_EQ(joined.At(255), 'b');
}

// Every way of joining keeps its parts in order and gives a String255.
struct JoinCase {
    const char* name;
    const char* start;
    // A lambda converts to this pointer only if its return type is the same, so a row compiles
    // only when its + gives a String255 itself, not a Five or a std::string.
    pc::String255 (*join)(const Five& s);
    const char* expected;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

// The start value 12345 already fills a Five, so a join that kept the operand's capacity would
// lose the added characters.
const JoinCase joinCases[] = {
    {"short string and C string", "12345", [](const Five& s) { return s + "67"; }, "1234567"},
    {"short string and view", "12345", [](const Five& s) { return s + std::string_view("67"); },
     "1234567"},
    {"short string and character", "12345", [](const Five& s) { return s + '6'; }, "123456"},
    {"C string and short string", "12345", [](const Five& s) { return "0" + s; }, "012345"},
    {"view and short string", "12345", [](const Five& s) { return std::string_view("0") + s; },
     "012345"},
    {"two short strings", "abc", [](const Five& s) { return s + s; }, "abcabc"},
};

class ShortStringJoinTest : public testing::TestWithParam<JoinCase> {};

TEST_P(ShortStringJoinTest, KeepsThePartsInOrder) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(c.join(Five(c.start)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortStringJoinTest, testing::ValuesIn(joinCases),
                         testsupport::CaseName());

}  // namespace
