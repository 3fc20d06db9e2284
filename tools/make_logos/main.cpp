// Writes the sample logos of the bundled drive into the folder given.
#include <cstdio>

#include "tools/sample_logos.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_logos FOLDER\n");
        return 2;
    }
    if (!tools::WriteSampleLogos(argv[1])) {
        std::fprintf(stderr, "make_logos: cannot write the logos into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
