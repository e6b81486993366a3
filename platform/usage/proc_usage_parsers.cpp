/*
 * Turns the text of three /proc files into counters without touching the file system, so the
 * parsers can be fed literal text. Each one walks the lines through forEachLine, whose callback
 * returns false to stop early, and reads digits through numbersOf, which refuses a whole line over
 * one bad token. Results are gathered in locals captured by the callback and checked after the
 * walk, since the callback itself can only stop or go on.
 */
#include "proc_usage_parsers.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace kelbrin::usage {

namespace {

// Returns a view into the same characters, so the caller's text must outlive it. The newline is
// not in the set because forEachLine has already cut it off.
std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Calls onLine for each line of text until it returns false.
template <typename F> void forEachLine(std::string_view text, F onLine)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The npos test must come before the removal below: npos + 1 wraps to 0, which would
        // remove nothing and repeat the last line forever.
        if (!onLine(line) || end == std::string_view::npos)
            return;
        text.remove_prefix(end + 1);
    }
}

// The unsigned decimal numbers of a line, separated by blanks; nothing on any other token.
std::optional<std::vector<std::uint64_t>> numbersOf(std::string_view text)
{
    std::vector<std::uint64_t> numbers;
    text = trimmed(text);
    while (!text.empty()) {
        std::uint64_t value = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Also refuses a sign, and a number too large for 64 bits, which from_chars reports as out
        // of range.
        if (ec != std::errc())
            return std::nullopt;
        numbers.push_back(value);
        text.remove_prefix(static_cast<std::size_t>(ptr - text.data()));
        // A number must end at a blank or at the end of the text, so "12kB" is refused rather than
        // read as 12.
        if (!text.empty() && text.front() != ' ' && text.front() != '\t')
            return std::nullopt;
        text = trimmed(text);
    }
    return numbers;
}

} // namespace

std::optional<CpuTimes> parseProcStat(std::string_view text)
{
    std::optional<CpuTimes> result;
    forEachLine(text, [&](std::string_view line) {
        // The blank after "cpu" keeps out the per-core lines such as "cpu0".
        if (!line.starts_with("cpu ") && !line.starts_with("cpu\t"))
            return true;
        const auto fields = numbersOf(line.substr(3));
        // user nice system idle [iowait irq softirq steal guest guest_nice]
        if (!fields || fields->size() < 4)
            return false;
        // Columns missing from a shorter line count as zero; four are certain by now.
        const auto field = [&](std::size_t i) { return i < fields->size() ? (*fields)[i] : 0; };
        // For "cpu 100 5 30 800 20 1 2 3", idle is 800 + 20 = 820, kernel is 30 + 1 + 2 + 3 + 820
        // = 856 and user is 100 + 5 = 105.
        const std::uint64_t idle = field(3) + field(4);
        result = CpuTimes { idle, field(2) + field(5) + field(6) + field(7) + idle,
            field(0) + field(1) };
        return false;
    });
    return result;
}

std::optional<MemoryCounters> parseMeminfo(std::string_view text)
{
    std::optional<std::uint64_t> totalKb;
    std::optional<std::uint64_t> availableKb;
    forEachLine(text, [&](std::string_view line) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            return true;
        const std::string_view name = line.substr(0, colon);
        // Null for a line of no interest; otherwise it points at the local that the line fills.
        std::optional<std::uint64_t> *target = name == "MemTotal" ? &totalKb
            : name == "MemAvailable"                              ? &availableKb
                                                                  : nullptr;
        if (!target)
            return true;
        std::string_view value = trimmed(line.substr(colon + 1));
        if (value.ends_with("kB"))
            value = trimmed(value.substr(0, value.size() - 2));
        const auto numbers = numbersOf(value);
        // A malformed value leaves its target unset, which makes the whole result nothing unless a
        // later line of that name fills it.
        if (numbers && numbers->size() == 1)
            *target = numbers->front();
        return !(totalKb && availableKb);
    });
    if (!totalKb || !availableKb)
        return std::nullopt;
    // The file counts in units of 1024 bytes, so 16384 kB becomes 16777216 bytes.
    return MemoryCounters { *totalKb * 1024, *availableKb * 1024 };
}

std::optional<InterfaceTable> parseNetDev(std::string_view text)
{
    InterfaceTable table;
    bool sawHeader = false;
    bool broken = false;
    forEachLine(text, [&](std::string_view line) {
        // The two heading lines are recognised by their column bars and must be skipped before the
        // colon check, which would reject them.
        if (line.find('|') != std::string_view::npos) {
            sawHeader = true;
            return true;
        }
        if (trimmed(line).empty())
            return true;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            broken = true;
            return false;
        }
        const std::string_view name = trimmed(line.substr(0, colon));
        // receive: bytes packets errs drop fifo frame compressed multicast; transmit: bytes ...
        const auto fields = numbersOf(line.substr(colon + 1));
        // Eight receive columns come first, so the transmitted bytes sit at index 8 and nine
        // numbers are the least that will do.
        if (name.empty() || !fields || fields->size() < 9) {
            broken = true;
            return false;
        }
        if (name != "lo")
            table.interfaces.push_back({ std::string(name), (*fields)[0], (*fields)[8] });
        return true;
    });
    // One bad line voids the table rather than yielding a partial one. Headings with no interfaces
    // below them still give an empty table, which differs from nothing.
    if (!sawHeader || broken)
        return std::nullopt;
    return table;
}

} // namespace kelbrin::usage
