// Measures, on Windows (here under Wine), what the private temporary folder adds to a child's
// start: a child started and waited for with its own folder (made in the Windows folder's Temp
// with its access list, held, named by its final path, handed on as TEMP and TMP, removed), the
// same child without one, and the folder alone.
//   kelbrin-bench-child-win32.exe [STARTS]
#include "files/private_files.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kelbrin::files;

namespace {

std::wstring g_self;
unsigned g_counter = 0;

double microsSince(const LARGE_INTEGER &start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart);
}

// This process's environment with TEMP and TMP set to `temp`, as a block for CreateProcessW.
std::wstring environmentBlock(const std::wstring &temp)
{
    std::wstring block;
    wchar_t *strings = GetEnvironmentStringsW();
    for (const wchar_t *entry = strings; *entry; entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        if (_wcsnicmp(entry, L"TEMP=", 5) == 0 || _wcsnicmp(entry, L"TMP=", 4) == 0)
            continue;
        block += text;
        block += L'\0';
    }
    FreeEnvironmentStringsW(strings);
    block += L"TEMP=" + temp + L'\0' + L"TMP=" + temp + L'\0';
    return block + L'\0';
}

bool runChild(const std::wstring &temp)
{
    std::wstring environment = environmentBlock(temp);
    std::wstring commandLine = L"\"" + g_self + L"\" --child";
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(g_self.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
            CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr, &startup,
            &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// A private folder as the runner makes one: created with its list and held, named by its final
// path. Empty when it cannot be made.
std::wstring makeFolder(HeldFolder &folder)
{
    const std::wstring path = windowsTempFolder() + L"\\kelbrin-bench-"
        + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++g_counter);
    int error = 0;
    if (folder.create(path, error) != FolderResult::Created)
        return {};
    return folder.finalPath();
}

struct Series {
    const char *name;
    std::vector<double> micros;

    void print() const
    {
        std::vector<double> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (const double value : sorted)
            sum += value;
        std::printf("  %-52s median %9.1f us   mean %9.1f us\n", name, sorted[sorted.size() / 2],
            sum / double(sorted.size()));
    }
};

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc > 1 && std::wstring(argv[1]) == L"--child")
        return 0;
    const int starts = argc > 1 ? std::max(1, _wtoi(argv[1])) : 100;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    g_self = self;
    wchar_t userTemp[MAX_PATH];
    GetTempPathW(MAX_PATH, userTemp);

    Series with { "child started with its own folder", {} };
    Series without { "the same child without a folder", {} };
    Series alone { "the folder alone (made, named, removed)", {} };
    // Interleaved, so that a busy moment of the machine weighs on every kind alike.
    for (int i = 0; i < starts; ++i) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        {
            HeldFolder folder;
            const std::wstring path = makeFolder(folder);
            if (path.empty() || !runChild(path) || !folder.remove()) {
                std::fprintf(stderr, "a start with its folder failed\n");
                return 1;
            }
        }
        with.micros.push_back(microsSince(start));

        QueryPerformanceCounter(&start);
        if (!runChild(userTemp)) {
            std::fprintf(stderr, "a start without a folder failed\n");
            return 1;
        }
        without.micros.push_back(microsSince(start));

        QueryPerformanceCounter(&start);
        {
            HeldFolder folder;
            if (makeFolder(folder).empty() || !folder.remove()) {
                std::fprintf(stderr, "a folder could not be made or removed\n");
                return 1;
            }
        }
        alone.micros.push_back(microsSince(start));
    }
    std::printf("%d starts of each kind\n", starts);
    with.print();
    without.print();
    alone.print();
    return 0;
}
