// Where the texts of a plot go so that none covers another.
#include "desk/plots/label_place.h"

#include <algorithm>

namespace {

// Places texts greedily: boxes already drawn are reserved, then each text takes its first free
// candidate, which blocks later ones, so the order of calls decides who gets a spot. Far edges are
// summed in long long because start plus extent can exceed int.
long long end(int start, int extent) {
    return static_cast<long long>(start) + extent;
}

} // namespace

// Far edges are exclusive: in the same rows, boxes 10 wide at x 0 and x 10 only touch, since 10 <
// 10 fails.
bool overlaps(const pixelBox& a, const pixelBox& b) {
    return a.x < end(b.x, b.width) && b.x < end(a.x, a.width) && a.y < end(b.y, b.height) &&
           b.y < end(a.y, a.height);
}

bool holds(const pixelBox& outer, const pixelBox& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           end(inner.x, inner.width) <= end(outer.x, outer.width) &&
           end(inner.y, inner.height) <= end(outer.y, outer.height);
}

void labelPlacer::reserve(const pixelBox& box) {
    taken.push_back(box);
}

std::optional<pixelBox> labelPlacer::place(const std::vector<pixelBox>& candidates, const pixelBox& within) {
    for (const pixelBox& candidate : candidates) {
        const bool free = std::none_of(taken.begin(), taken.end(), [&candidate](const pixelBox& box) {
            return overlaps(box, candidate);
        });
        if (free && holds(within, candidate)) {
            taken.push_back(candidate);
            return candidate;
        }
    }
    return std::nullopt;
}
