/*
 * Reads the Windows counters through function pointers that bind looks up and the Bindings struct
 * holds until the destructor frees the libraries. Until bind succeeds the pointers are null and
 * the reads yield nothing, so it has to be called first. Interface reading is split in three:
 * readInterfaces wraps the system call, readInterfaceTable handles buffer size and retries, and
 * parseInterfaceTable decodes raw bytes. The last two take no system state, so they can be run on
 * made-up tables.
 */
#include "win32_usage_source.h"

#include <windows.h>

#include <iphlpapi.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace kelbrin::usage {

namespace {

// The parser works on raw bytes with these offsets; the assertions below stop the build if the
// SDK's structures ever disagree with them.
constexpr std::uint32_t kRowOffset = 4;
constexpr std::uint32_t kRowSize = 860;
constexpr std::uint32_t kIndexOffset = 512;
constexpr std::uint32_t kReceivedOffset = 552;
constexpr std::uint32_t kSentOffset = 576;
static_assert(sizeof(MIB_IFROW) == kRowSize);
static_assert(offsetof(MIB_IFTABLE, table) == kRowOffset);
static_assert(offsetof(MIB_IFROW, dwIndex) == kIndexOffset);
static_assert(offsetof(MIB_IFROW, dwInOctets) == kReceivedOffset);
static_assert(offsetof(MIB_IFROW, dwOutOctets) == kSentOffset);
static_assert(sizeof(MEMORYSTATUSEX) == 64);
static_assert(offsetof(MEMORYSTATUSEX, ullTotalPhys) == 8);
static_assert(offsetof(MEMORYSTATUSEX, ullAvailPhys) == 16);

// The first interface table tried; it grows to the size that GetIfTable asks for.
constexpr std::uint32_t kFirstTableSize = 65536;
// The table may grow between two calls; give up after a few rounds.
constexpr int kTableAttempts = 4;

using MemoryStatusFn = BOOL(WINAPI *)(LPMEMORYSTATUSEX);
using SystemTimesFn = BOOL(WINAPI *)(LPFILETIME, LPFILETIME, LPFILETIME);
using DiskFreeSpaceFn = BOOL(WINAPI *)(LPCWSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
using IfTableFn = DWORD(WINAPI *)(PMIB_IFTABLE, PULONG, BOOL);

// A missing library or function gives a null pointer, which the read methods test before calling.
// Fn must match the real signature, as nothing checks the cast.
template <typename Fn> Fn bindFunction(HMODULE library, const char *name)
{
    if (!library)
        return nullptr;
    const FARPROC proc = GetProcAddress(library, name);
    // Through void (*)(): the one function type that converts to any other without warning.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

// Copies the bytes instead of casting the pointer, so the address needs no particular alignment.
std::uint32_t readU32(const unsigned char *at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint64_t fileTimeValue(const FILETIME &time)
{
    // Widened before the shift, which would otherwise push the high half out of 32 bits. High 1
    // and low 5 give 4294967301.
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

// Defined here so that the header needs no Windows types; this is also why the destructor is
// defined in this file, where the type is complete.
struct Win32UsageSource::Bindings {
    HMODULE kernel32 = nullptr;
    MemoryStatusFn memoryStatus = nullptr;
    SystemTimesFn systemTimes = nullptr;
    DiskFreeSpaceFn diskFreeSpace = nullptr;
    HMODULE ipHelper = nullptr;
    IfTableFn ifTable = nullptr;
};

Win32UsageSource::Win32UsageSource()
    : m_bindings(std::make_unique<Bindings>())
{ }

Win32UsageSource::~Win32UsageSource()
{
    // The pointers taken from a library must not be called once it is freed, so this happens only
    // when the source itself goes.
    if (m_bindings->ipHelper)
        FreeLibrary(m_bindings->ipHelper);
    if (m_bindings->kernel32)
        FreeLibrary(m_bindings->kernel32);
}

bool Win32UsageSource::bind()
{
    Bindings &b = *m_bindings;
    // The kernel32 handle doubles as the "already bound" mark. If loading it fails it stays null,
    // and a later call tries again.
    if (b.kernel32)
        return false;
    // Only from the system folder, never from the program's own or the current directory.
    b.kernel32 = LoadLibraryExW(L"kernel32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!b.kernel32)
        return false;
    b.memoryStatus = bindFunction<MemoryStatusFn>(b.kernel32, "GlobalMemoryStatusEx");
    b.systemTimes = bindFunction<SystemTimesFn>(b.kernel32, "GetSystemTimes");
    b.diskFreeSpace = bindFunction<DiskFreeSpaceFn>(b.kernel32, "GetDiskFreeSpaceExW");
    // A failure here does not fail the bind: ifTable stays null and only readInterfaces yields
    // nothing.
    b.ipHelper = LoadLibraryExW(L"iphlpapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    b.ifTable = bindFunction<IfTableFn>(b.ipHelper, "GetIfTable");
    return true;
}

std::optional<MemoryCounters> Win32UsageSource::readMemory()
{
    if (!m_bindings->memoryStatus)
        return std::nullopt;
    MEMORYSTATUSEX status {};
    // The call fails unless the structure's size is filled in beforehand.
    status.dwLength = sizeof status;
    if (m_bindings->memoryStatus(&status) == 0)
        return std::nullopt;
    return MemoryCounters { status.ullTotalPhys, status.ullAvailPhys };
}

std::optional<CpuTimes> Win32UsageSource::readCpuTimes()
{
    if (!m_bindings->systemTimes)
        return std::nullopt;
    FILETIME idle {}, kernel {}, user {};
    if (m_bindings->systemTimes(&idle, &kernel, &user) == 0)
        return std::nullopt;
    // The kernel time from GetSystemTimes already includes idle time, as CpuTimes requires, so
    // nothing is added.
    return CpuTimes { fileTimeValue(idle), fileTimeValue(kernel), fileTimeValue(user) };
}

std::optional<DiskCounters> Win32UsageSource::readDisk()
{
    if (!m_bindings->diskFreeSpace)
        return std::nullopt;
    // The caller's own free space can be limited by a disk quota, so it is received but not used;
    // the result takes the free space of the whole volume.
    ULARGE_INTEGER freeToCaller {}, total {}, totalFree {};
    if (m_bindings->diskFreeSpace(L"C:\\", &freeToCaller, &total, &totalFree) == 0)
        return std::nullopt;
    return DiskCounters { total.QuadPart, totalFree.QuadPart };
}

std::optional<InterfaceTable> Win32UsageSource::readInterfaces()
{
    const IfTableFn ifTable = m_bindings->ifTable;
    if (!ifTable)
        return std::nullopt;
    return readInterfaceTable([ifTable](unsigned char *buffer, std::uint32_t *size) {
        // A separate ULONG is needed because its pointer type differs from that of std::uint32_t,
        // even though both are 32 bits wide.
        ULONG inOut = *size;
        const DWORD result = ifTable(reinterpret_cast<PMIB_IFTABLE>(buffer), &inOut, FALSE);
        *size = inOut;
        return std::uint32_t(result);
    });
}

std::optional<InterfaceTable> readInterfaceTable(const InterfaceTableCall &call)
{
    std::uint32_t size = kFirstTableSize;
    for (int attempt = 0; attempt < kTableAttempts; ++attempt) {
        std::vector<unsigned char> buffer(size);
        std::uint32_t asked = size;
        const std::uint32_t result = call(buffer.data(), &asked);
        // The call may report a size different from the buffer's; the smaller of the two keeps the
        // parser inside the buffer.
        if (result == NO_ERROR)
            return parseInterfaceTable(buffer.data(), asked < size ? asked : size);
        // Being told the buffer is too small without being asked for a larger one would only
        // repeat the same call, so that ends the attempts too.
        if (result != ERROR_INSUFFICIENT_BUFFER || asked <= size)
            return std::nullopt;
        size = asked;
    }
    return std::nullopt;
}

InterfaceTable parseInterfaceTable(const unsigned char *table, std::uint32_t size)
{
    InterfaceTable result;
    if (!table || size < kRowOffset)
        return result;
    const std::uint32_t count = readU32(table);
    const std::uint32_t fits = (size - kRowOffset) / kRowSize;
    // The stated row count is capped by what the bytes can hold, which also bounds the reserve
    // below. With 65536 bytes, (65536 - 4) / 860 gives at most 76 rows.
    const std::uint32_t rows = count < fits ? count : fits;
    result.interfaces.reserve(rows);
    for (std::uint32_t i = 0; i < rows; ++i) {
        // Row 0 starts at byte 4 and row 1 at byte 864.
        const unsigned char *row = table + kRowOffset + std::size_t(i) * kRowSize;
        // The octet counters are 32 bits wide here and wrap to 0 after 4294967295, although the
        // fields they go into hold 64 bits.
        result.interfaces.push_back({ std::to_string(readU32(row + kIndexOffset)),
            readU32(row + kReceivedOffset), readU32(row + kSentOffset) });
    }
    return result;
}

} // namespace kelbrin::usage
