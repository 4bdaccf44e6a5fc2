// A test program image that passes every check of its headers and tables but whose start
// code crashes while the system loader loads it.
[[gnu::constructor]] static void crashWhileLoaded() { __builtin_trap(); }

int loaderCrashProgram() { return 0; }
