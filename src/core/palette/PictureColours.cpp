#include "PictureColours.h"

#include "core/colour/ColourSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace PictureColours {

namespace {

using ColourSpace::Lab;

// Cells of 0.04 in lightness and 0.02 in a and b: finer than the clusters, coarse enough that a
// photograph fills a few thousand.
constexpr int lightCells = 25;
constexpr int chromaCells = 40; // over -0.4 to 0.4
constexpr int clusters = 12;
constexpr int rounds = 12;
// Below this chroma a cluster is a neutral: a page tone, not a seed.
constexpr double colourful = 0.04;
constexpr double familyDegrees = 20;
// A colour on less of the picture than this is an edge or a speck, not one of its colours.
constexpr double leastShare = 0.01;

struct Cell {
    double weight = 0;
    Lab sum;
};

struct Cluster {
    double weight = 0;
    Lab centre;
};

double distance2(const Lab& a, const Lab& b)
{
    return (a.L - b.L) * (a.L - b.L) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b);
}

double hueGap(double a, double b)
{
    const double gap = std::fmod(std::abs(a - b), 360.0);
    return std::min(gap, 360 - gap);
}

Lab labOf(quint32 pixel)
{
    return ColourSpace::oklab(ColourSpace::Rgb{((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0,
                                               (pixel & 0xFF) / 255.0});
}

std::vector<Cell> histogram(std::span<const quint32> pixels)
{
    std::vector<Cell> cells(std::size_t(lightCells * chromaCells * chromaCells));
    // Each distinct pixel value is converted once per run of equal pixels, which flat areas have.
    quint32 last = 0;
    Lab lab = labOf(0);
    for (const quint32 pixel : pixels) {
        if ((pixel >> 24) < 128) // mostly transparent: not part of the picture's colours
            continue;
        if ((pixel | 0xFF000000) != last) {
            last = pixel | 0xFF000000;
            lab = labOf(last);
        }
        const int li = std::clamp(int(lab.L * lightCells), 0, lightCells - 1);
        const int ai = std::clamp(int((lab.a + 0.4) / 0.8 * chromaCells), 0, chromaCells - 1);
        const int bi = std::clamp(int((lab.b + 0.4) / 0.8 * chromaCells), 0, chromaCells - 1);
        Cell& cell = cells[std::size_t((li * chromaCells + ai) * chromaCells + bi)];
        cell.weight += 1;
        cell.sum.L += lab.L;
        cell.sum.a += lab.a;
        cell.sum.b += lab.b;
    }
    std::erase_if(cells, [](const Cell& cell) { return cell.weight == 0; });
    for (Cell& cell : cells)
        cell.sum = {cell.sum.L / cell.weight, cell.sum.a / cell.weight, cell.sum.b / cell.weight};
    return cells;
}

// Weighted k-means over the cells, started from the heaviest cell and then, each time, the
// cell that is heaviest for its distance from the centres so far: the same picture always
// gives the same clusters.
std::vector<Cluster> cluster(const std::vector<Cell>& cells)
{
    std::vector<Cluster> found;
    if (cells.empty())
        return found;
    const auto heaviest = std::max_element(cells.cbegin(), cells.cend(),
                                           [](const Cell& a, const Cell& b) { return a.weight < b.weight; });
    found.push_back({0, heaviest->sum});
    while (found.size() < std::size_t(clusters) && found.size() < cells.size()) {
        double best = -1;
        Lab next;
        for (const Cell& cell : cells) {
            double nearest = std::numeric_limits<double>::max();
            for (const Cluster& c : found)
                nearest = std::min(nearest, distance2(cell.sum, c.centre));
            if (cell.weight * nearest > best) {
                best = cell.weight * nearest;
                next = cell.sum;
            }
        }
        if (best <= 0)
            break;
        found.push_back({0, next});
    }
    std::vector<int> owner(cells.size(), 0);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            double nearest = std::numeric_limits<double>::max();
            for (std::size_t c = 0; c < found.size(); ++c) {
                if (const double d = distance2(cells[i].sum, found[c].centre); d < nearest) {
                    nearest = d;
                    owner[i] = int(c);
                }
            }
        }
        std::vector<Cluster> next(found.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Cluster& c = next[std::size_t(owner[i])];
            c.weight += cells[i].weight;
            c.centre.L += cells[i].sum.L * cells[i].weight;
            c.centre.a += cells[i].sum.a * cells[i].weight;
            c.centre.b += cells[i].sum.b * cells[i].weight;
        }
        for (std::size_t c = 0; c < found.size(); ++c) {
            if (next[c].weight > 0)
                found[c] = {next[c].weight,
                            {next[c].centre.L / next[c].weight, next[c].centre.a / next[c].weight,
                             next[c].centre.b / next[c].weight}};
            else
                found[c].weight = 0;
        }
    }
    std::erase_if(found, [](const Cluster& c) { return c.weight == 0; });
    return found;
}

CssColour shown(const Lab& lab)
{
    return ColourSpace::toCss(ColourSpace::toGamut(ColourSpace::oklch(lab)));
}

} // namespace

QList<Seed> seeds(std::span<const quint32> pixels, qsizetype count)
{
    const std::vector<Cluster> found = cluster(histogram(pixels));
    double total = 0;
    for (const Cluster& c : found)
        total += c.weight;
    if (total == 0 || count <= 0)
        return {};

    // A hue family's share is that of every colourful cluster within reach of its hue.
    struct Candidate {
        ColourSpace::Lch lch;
        double share = 0;
        double score = 0;
    };
    std::vector<Candidate> candidates;
    for (const Cluster& c : found) {
        const ColourSpace::Lch lch = ColourSpace::oklch(c.centre);
        if (lch.C >= colourful)
            candidates.push_back({lch, 0, 0});
    }
    for (Candidate& candidate : candidates) {
        for (const Cluster& c : found) {
            const ColourSpace::Lch other = ColourSpace::oklch(c.centre);
            if (other.C >= colourful && hueGap(other.h, candidate.lch.h) < familyDegrees)
                candidate.share += c.weight / total;
        }
        // Coverage counts most; chroma up to that of a vivid colour lifts a seed, since a theme
        // wants a colour that reads as one.
        candidate.score = std::sqrt(candidate.share) * (0.4 + 0.6 * std::min(candidate.lch.C / 0.16, 1.0));
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    QList<Seed> ranked;
    std::vector<double> hues; // of the ranked seeds, side by side
    for (const Candidate& candidate : candidates) {
        if (candidate.share < leastShare)
            continue;
        const bool near = std::any_of(ranked.cbegin(), ranked.cend(), [&](const Seed& seed) {
            const ColourSpace::Lch taken =
                ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(seed.colour)));
            return hueGap(taken.h, candidate.lch.h) < familyDegrees;
        });
        if (near)
            continue;
        ranked.append({shown(ColourSpace::oklab(candidate.lch)), candidate.share, candidate.score});
        hues.push_back(candidate.lch.h);
        if (ranked.size() == count)
            break;
    }
    // Families of seeds near in hue reach over the same clusters; the shares told count each
    // cluster once, for the seed nearest it, so that together they never pass the whole.
    if (!ranked.isEmpty()) {
        for (Seed& seed : ranked)
            seed.share = 0;
        for (const Cluster& c : found) {
            const ColourSpace::Lch lch = ColourSpace::oklch(c.centre);
            if (lch.C < colourful)
                continue;
            qsizetype nearest = -1;
            for (qsizetype i = 0; i < qsizetype(hues.size()); ++i) {
                if (hueGap(lch.h, hues[size_t(i)]) < familyDegrees &&
                    (nearest < 0 || hueGap(lch.h, hues[size_t(i)]) < hueGap(lch.h, hues[size_t(nearest)])))
                    nearest = i;
            }
            if (nearest >= 0)
                ranked[nearest].share += c.weight / total;
        }
    }
    if (ranked.isEmpty()) {
        // Greys only: the most common tone, which the generator turns into a quiet theme.
        const auto common =
            std::max_element(found.cbegin(), found.cend(),
                             [](const Cluster& a, const Cluster& b) { return a.weight < b.weight; });
        ranked.append({shown(common->centre), common->weight / total, 0});
    }
    return ranked;
}

} // namespace PictureColours
