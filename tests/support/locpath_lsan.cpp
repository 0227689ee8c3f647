// glibc keeps the search path it builds from LOCPATH (the tests' own German
// locale) for the life of the process; the sanitizer build's leak check would
// count it as a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }
