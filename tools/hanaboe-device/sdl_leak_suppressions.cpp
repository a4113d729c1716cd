// LeakSanitizer's defaults for the programs that use SDL (the viewer and its test): SDL's
// session bus connection leaves one allocation of libdbus behind at SDL_Quit, which is nothing
// of ours, and the suppression is not listed on standard error, which the tests read. Read by
// the sanitizer only; inert in other builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
