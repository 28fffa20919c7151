// The primers' colours in the plots: a fixed palette, each primer's chosen by its sequence.
#include "desk/plots/plot_colors.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "core/system/source_identity.h"

namespace {

// Where a sequence's colour is looked for first: its hash, the same on every run and machine.
std::size_t preferredSlot(const std::string& sequence, std::size_t slots) {
    return static_cast<std::size_t>(std::stoull(contentHashOfText(sequence), nullptr, 16) % slots);
}

} // namespace

const std::vector<rgbColor>& primerPalette() {
    static const std::vector<rgbColor> palette{
        {0x00, 0x72, 0xB2}, // blue
        {0xB2, 0x18, 0x2B}, // red
        {0x1B, 0x78, 0x37}, // green
        {0x76, 0x2A, 0x83}, // purple
        {0xA6, 0x36, 0x03}, // rust
        {0x01, 0x66, 0x5E}, // teal
        {0xC5, 0x1B, 0x7D}, // magenta
        {0x33, 0x22, 0x88}, // indigo
        {0x66, 0x66, 0x00}, // olive
        {0x8C, 0x51, 0x0A}, // brown
    };
    return palette;
}

std::vector<rgbColor> primerColors(const std::vector<std::string>& sequences) {
    const std::vector<rgbColor>& palette = primerPalette();
    std::vector<std::size_t> order(sequences.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&sequences](std::size_t a, std::size_t b) { return sequences[a] < sequences[b]; });
    std::vector<rgbColor> colors(sequences.size());
    std::vector<bool> taken(palette.size(), false);
    std::size_t free = palette.size();
    for (std::size_t index : order) {
        if (free == 0) {
            taken.assign(palette.size(), false);
            free = palette.size();
        }
        std::size_t slot = preferredSlot(sequences[index], palette.size());
        while (taken[slot])
            slot = (slot + 1) % palette.size();
        taken[slot] = true;
        --free;
        colors[index] = palette[slot];
    }
    return colors;
}
