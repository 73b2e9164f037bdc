#include "PictureFile.h"

// The entry the command line looks up: PictureFile::seeds, as a PictureColours::FileSeeds.
extern "C" Q_DECL_EXPORT void* lumoraPictureSeeds()
{
    PictureColours::FileSeeds seeds = &PictureFile::seeds;
    return reinterpret_cast<void*>(seeds);
}
