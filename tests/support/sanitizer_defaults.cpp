// The sanitizers' options of the tests as the defaults of the test executable itself, which reads
// them before main: ASAN_OPTIONS, UBSAN_OPTIONS or LSAN_OPTIONS in the environment still win.
extern "C" {
const char* __asan_default_options();
const char* __ubsan_default_options();
const char* __lsan_default_options();

const char* __asan_default_options() {
    return VORNIK_TEST_ASAN_OPTIONS;
}
const char* __ubsan_default_options() {
    return VORNIK_TEST_UBSAN_OPTIONS;
}
const char* __lsan_default_options() {
    return VORNIK_TEST_LSAN_OPTIONS;
}
}
