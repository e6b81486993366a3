// WideToUtf8 and the command-line split, with the system's own conversion and splitter.
#include "win32/command_line.h"
#include "win32_check.h"

#include <string>
#include <vector>

using kelbrin::win32::CollectEntrypointArguments;
using kelbrin::win32::SplitEntrypointArguments;
using kelbrin::win32::WideToUtf8;

namespace {

void convertsText()
{
    const struct {
        const char *name;
        std::wstring text;
        std::string utf8;
    } cases[] = {
        { "ascii", L"Kelbrin", "Kelbrin" },
        { "empty", L"", "" },
        { "korean", L"\uCF08\uBE0C\uB9B0", "\xEC\xBC\x88\xEB\xB8\x8C\xEB\xA6\xB0" },
        { "surrogate pair", L"a\xD83D\xDE80z", "a\xF0\x9F\x9A\x80z" },
        { "unpaired high surrogate", L"a\xD800z", "" },
        { "unpaired low surrogate", L"\xDC00", "" },
        { "high surrogate at the end", L"abc\xD83D", "" },
    };
    for (const auto &c : cases) {
        const std::string got = WideToUtf8(c.text.c_str());
        if (got != c.utf8)
            std::fprintf(stderr, "case: %s\n", c.name);
        CHECK(got == c.utf8);
    }
    CHECK(WideToUtf8(nullptr).empty());
}

void cutsOverLongText()
{
    const std::wstring longest(32767, L'x');
    CHECK_EQ(WideToUtf8(longest.c_str()), std::string(32767, 'x'));

    const std::wstring overLong(40000, L'y');
    CHECK_EQ(WideToUtf8(overLong.c_str()), std::string(32767, 'y'));

    // The cut falls between the two halves of a pair: what is left is not valid UTF-16.
    std::wstring cutPair(32766, L'z');
    cutPair += L"\xD83D\xDE80";
    CHECK(WideToUtf8(cutPair.c_str()).empty());
}

void splitsCommandLine()
{
    using Arguments = std::vector<std::string>;
    const struct {
        const char *name;
        const wchar_t *line;
        Arguments arguments;
    } cases[] = {
        { "quoted argument", L"kelbrin.exe word \"two words\"", Arguments { "word", "two words" } },
        { "program name only", L"kelbrin.exe", Arguments {} },
        { "quoted program path", L"\"C:\\Program Files\\Kelbrin\\kelbrin.exe\" --flag",
            Arguments { "--flag" } },
        { "non-ASCII argument", L"kelbrin.exe \uCF08\uBE0C\uB9B0",
            Arguments { "\xEC\xBC\x88\xEB\xB8\x8C\xEB\xA6\xB0" } },
        { "unpaired surrogate", L"kelbrin.exe a\xD800 b", Arguments { "", "b" } },
        { "escaped quote", L"kelbrin.exe \"say \\\"hi\\\"\"", Arguments { "say \"hi\"" } },
    };
    for (const auto &c : cases) {
        const Arguments got = SplitEntrypointArguments(c.line);
        if (got != c.arguments)
            std::fprintf(stderr, "case: %s\n", c.name);
        CHECK(got == c.arguments);
    }
}

void collectsOwnArguments()
{
    // CTest starts this program without arguments.
    CHECK(CollectEntrypointArguments().empty());
}

} // namespace

int main()
{
    convertsText();
    cutsOverLongText();
    splitsCommandLine();
    collectsOwnArguments();
    return win32check::finish("runner_win32_text");
}
