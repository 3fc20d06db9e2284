// The attribute bits as DOS numbers them in a directory entry; every other
// test names them, so these numbers are checked once, here.
#include "dos/file_attributes.h"

#include <gtest/gtest.h>

namespace {

TEST(FileAttributes, BitsAsDosNumbersThem) {
    const struct {
        const char* name;
        uint8_t bit;
        int dosValue;
    } cases[] = {
        {"ReadOnly", dos::ReadOnly, 1},    {"Hidden", dos::Hidden, 2},
        {"SysFile", dos::SysFile, 4},      {"VolumeId", dos::VolumeId, 8},
        {"Directory", dos::Directory, 16}, {"Archive", dos::Archive, 32},
        {"AnyFile", dos::AnyFile, 63},
    };
    for (const auto& c : cases) EXPECT_EQ(c.bit, c.dosValue) << c.name;
}

}  // namespace
