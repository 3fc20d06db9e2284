// Letters spelt as a base letter and a combining accent (as decomposed, NFD,
// host names spell them) read as the one letter they make, so that the
// letter finds its code in code page 437.
#pragma once

#include <string_view>

namespace pc {

// The Latin-1 letter an ASCII letter and a combining accent after it make
// (e and U+0301 make U+00E9), or 0 when they make none.
char32_t ComposeAccent(char32_t base, char32_t mark);

// As NextUtf8Strict, but an ASCII letter and a combining accent after it
// that compose are read as one character, the letter they make.
char32_t NextComposedUtf8(std::string_view s, size_t& i);

}  // namespace pc
