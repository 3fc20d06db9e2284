// Table rows print as their names in test output.
#pragma once

#include <concepts>
#include <ostream>

namespace textscreen_test {

template <typename Case>
requires requires(const Case& c) {
    { c.name } -> std::convertible_to<const char*>;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace textscreen_test
