// A libchafa.so.0 with none of libchafa's functions, first on the library
// path of the runs that show what a program does without a usable libchafa.
extern "C" int lumi_no_chafa_here() {
    return 0;
}
