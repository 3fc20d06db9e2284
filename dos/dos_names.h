// DOS 8.3 names for host names, and the DOS side's own name rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/short_string.h"

namespace dos {

// "NAME.EXT": at most 8 characters, a dot, at most 3.
using DosName = pc::ShortString<12>;

// A character DOS allows in a file name (upper-case view; '.' is not one;
// every code from 80h up is one).
bool IsDosNameChar(unsigned char c);

// The 8.3 names of one folder's host entries, in the order given (the
// entries "." and ".." are not passed). A host name that upper-cases into a
// valid 8.3 name unique in the folder keeps it; every other gets an alias
// BASE~N.EXT, numbered in byte order of the host names, so every process
// sees the same alias for the same folder contents. Host names are UTF-8:
// each character code page 437 has is that code, upper-cased as DOS does
// (a letter and a combining mark count as the letter they make); what the
// code page lacks, bytes that are no UTF-8 and control characters are "_",
// and such a name always gets an alias. ASCII names keep the aliases they
// have always had.
std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames);

// A host name (UTF-8) spelt in code page 437 as the command line gives a
// typed name: case kept, a letter and its combining accent as the letter
// they make, "_" for what the code page lacks. ASCII names stay as they are.
std::string Cp437Spelling(std::string_view hostName);
// Whether every byte of a name is ASCII (its spelling is then itself).
bool IsAsciiName(std::string_view name);

// A name as a DOS program gives it, in the form DOS stores it: upper case,
// the name part cut to 8 characters and the extension to 3. False when it
// is empty or holds a character DOS does not allow ('*' and '?' included).
// The bytes are CP437, upper-cased as DOS upper-cases that code page.
bool NormalizeDosName(std::string_view name, DosName& out);
// The same, and whether a part was longer than 8 or 3 and was cut.
bool NormalizeDosName(std::string_view name, DosName& out, bool& cut);

// Splits "NAME.EXT" at its first dot; "." and ".." have no extension.
void SplitDosName(std::string_view name, std::string_view& base, std::string_view& ext);

}  // namespace dos
