// A module that OpenSSL could be told to load as a provider or an engine: loading it is enough
// to run its constructor, which leaves a marker file where the test says.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void markLoaded()
{
    if (const char *marker = std::getenv("KELBRIN_TEST_MARKER")) {
        if (std::FILE *file = std::fopen(marker, "w"))
            std::fclose(file);
    }
}

} // namespace
