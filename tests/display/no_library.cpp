// A shared object with none of the functions of the library it is named
// after (libchafa.so.0, libpng16.so.16), first on the library path of the
// runs that show what a program does without a usable one.
extern "C" int lumi_no_library_here() {
    return 0;
}
