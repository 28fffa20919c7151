// Where the texts of a plot go so that none covers another: each takes the first free place offered.
#pragma once

#include <optional>
#include <vector>

// A rectangle of canvas pixels: width by height from its top left corner.
struct pixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Whether the two boxes share a pixel.
bool overlaps(const pixelBox& a, const pixelBox& b);
// Whether inner lies wholly within outer.
bool holds(const pixelBox& outer, const pixelBox& inner);

class labelPlacer {
public:
    // Something drawn that no later text may cover: a point's box, or a text placed another way.
    void reserve(const pixelBox& box);
    // The first of candidates that lies within and covers nothing reserved or placed, now taken; none (the
    // text is left out) when each lies outside or covers something.
    std::optional<pixelBox> place(const std::vector<pixelBox>& candidates, const pixelBox& within);

private:
    std::vector<pixelBox> taken;
};
