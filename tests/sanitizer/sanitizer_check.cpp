// Proves the sanitizer settings the tests run with: a report from code like the app's own
// ends the program, while a suppressed report from a third-party header lets it go on.
// Usage: sanitizer_check signed-overflow | heap-overflow | suppressed
#include <QList>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int addScores(int total, int score)
{
    return total + score;
}

int readPastEnd(int count)
{
    const auto scores = std::make_unique<int[]>(count);
    return scores[count];
}

// Qt compares an empty list with no storage against one with storage by handing memcmp a null
// pointer; the suppressions file names that place.
bool compareEmptyLists()
{
    QList<int> empty;
    QList<int> reserved;
    reserved.reserve(1);
    return empty == reserved;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    // The values come from the command line, so the compiler cannot fold them away.
    const int many = argc * (INT_MAX / 2);
    if (std::strcmp(argv[1], "signed-overflow") == 0)
        std::fprintf(stderr, "sum %d\n", addScores(many, many));
    else if (std::strcmp(argv[1], "heap-overflow") == 0)
        std::fprintf(stderr, "read %d\n", readPastEnd(argc));
    else if (std::strcmp(argv[1], "suppressed") == 0)
        std::fprintf(stderr, "equal %d\n", compareEmptyLists());
    else
        return 2;
    std::fprintf(stderr, "carried on after the report\n");
    return 0;
}
