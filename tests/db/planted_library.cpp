// Stands for code another user plants in the engine's folder: when loaded, it records that
// it ran in the file named by PELVO_PLANTED_MARKER.

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void recordThatItRan()
{
    const char *marker = std::getenv("PELVO_PLANTED_MARKER");
    if (!marker)
        return;
    if (std::FILE *file = std::fopen(marker, "w")) {
        std::fputs("ran\n", file);
        std::fclose(file);
    }
}

} // namespace
