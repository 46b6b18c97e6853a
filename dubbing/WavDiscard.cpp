/*
 * Closes an unfinished output and removes it only when it is a regular file.
 */
#include "dubbing/WavDiscard.h"

#include <sys/stat.h>

void wavDiscardOutput(std::FILE *file, const char *path)
{
    struct stat info { };
    // The type is checked before fclose, while the descriptor still exists; a failed fstat keeps
    // the path.
    const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    std::fclose(file);
    if (regular)
        std::remove(path);
}
