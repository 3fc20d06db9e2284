// A table row's name as a test name: letters and digits kept, anything
// else "_". Passed as the last argument of INSTANTIATE_TEST_SUITE_P.
#pragma once

#include <cctype>
#include <string>

namespace testsupport {

struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

}  // namespace testsupport
