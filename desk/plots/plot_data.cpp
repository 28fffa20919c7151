// What the primer plots show: one point, label and colour per plotted primer.
#include "desk/plots/plot_data.h"

#include <cstdlib>

namespace {

int randomComponent() {
    return static_cast<int>(drand48() * 240);
}

} // namespace

void resetplot_datagroup(plot_datagroup& group) {
    group.points.clear();
    group.extraPoints.clear();
}

void randomizeRGBColor(rgbColor& color) {
    color.red = randomComponent();
    color.green = randomComponent();
    color.blue = randomComponent();
}
