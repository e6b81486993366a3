// A tiny test harness for the Qt-free Win32 tests that run under Wine.
#pragma once
#include <cstdio>
#include <string>

namespace win32check {

inline int &failures()
{
    static int count = 0;
    return count;
}

inline void report(bool ok, const char *expr, const char *file, int line)
{
    if (!ok) {
        ++failures();
        std::fprintf(stderr, "FAIL %s:%d: %s\n", file, line, expr);
    }
}

inline int finish(const char *suite)
{
    std::printf("%s: %s (%d failures)\n", suite, failures() == 0 ? "PASS" : "FAIL", failures());
    return failures() == 0 ? 0 : 1;
}

} // namespace win32check

#define CHECK(expr) ::win32check::report(static_cast<bool>(expr), #expr, __FILE__, __LINE__)
#define CHECK_EQ(a, b) ::win32check::report((a) == (b), #a " == " #b, __FILE__, __LINE__)
