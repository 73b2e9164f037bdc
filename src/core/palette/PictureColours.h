#pragma once

#include "core/base/Outcome.h"
#include "core/colour/CssColour.h"

#include <QList>

#include <span>

// The colours of a picture, as seeds for the generator. The pixels are quantised in OKLab: a
// histogram of small cells, then a weighted k-means over the cells, so that the time depends on
// the cells and not on the size of the picture once it is read. Seeds are the colourful
// clusters, those of one hue family joined, ranked by how much of the picture they cover and
// how colourful they are.
namespace PictureColours {

struct Seed {
    CssColour colour; // opaque sRGB
    // Of the picture's opaque pixels, 0 to 1, its hue family included; a part near two seeds
    // hues counts for the nearer, so the seeds' shares add up to no more than the whole.
    double share = 0;
    double score = 0; // the rank: higher first
};

// At most `count` seeds, best first, no two within 20° of hue of each other, none covering less
// than 1% of the picture. A picture with no colourful part gives its most common colour as the
// one seed; one with no opaque pixel, none.
// `pixels` are 0xAARRGGBB, as QImage::Format_ARGB32 holds them.
QList<Seed> seeds(std::span<const quint32> pixels, qsizetype count = 5);

// A picture file's seeds, as the module that reads pictures gives them (gui/desktop/PictureFile):
// the command line loads it by name and looks this entry up.
using FileSeeds = Result<QList<Seed>> (*)(const QString& path, qsizetype count);
inline constexpr char moduleName[] = "lumora-picture";
inline constexpr char moduleEntry[] = "lumoraPictureSeeds";

} // namespace PictureColours
