// What the primer plots show: one point, label and colour per plotted primer.
#include "desk/plots/plot_data.h"

void resetplot_datagroup(plot_datagroup& group) {
    group.points.clear();
    group.extraPoints.clear();
}
