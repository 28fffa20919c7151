#!/usr/bin/env python3
"""Draws the XPM images of quorlen-desk into data/pixmaps/ (committed; rerun after changing a picture).

Needs ImageMagick's convert and the DejaVu fonts (Debian: imagemagick, fonts-dejavu-core).
Pictures are drawn on GTK 2's default window grey, which then becomes the transparent colour, so the
smoothed edges blend into the toolbar.
"""
import math
import os
import re
import subprocess
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "pixmaps")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BACKGROUND = "#dcdad5"
INK = "#1e1e1e"
# The End button's red appears nowhere else, so a screenshot shows where End is.
END_RED = "#c8102e"


def points(pairs):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pairs)


def gear(cx, cy, outer, inner, teeth):
    """A gear outline: teeth alternating between the outer and the inner radius."""
    corners = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4)
        radius = outer if i % 4 in (1, 2) else inner
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points(corners)


def octagon(cx, cy, radius):
    return points((cx + radius * math.cos(math.pi / 8 + i * math.pi / 4),
                   cy + radius * math.sin(math.pi / 8 + i * math.pi / 4)) for i in range(8))


def arc(cx, cy, radius, start, end):
    """Draw arguments for an open arc, clockwise from start to end degrees, as short lines (this
    convert closes every stroked path, polylines included)."""
    steps = 16
    corners = [(cx + radius * math.cos(math.radians(start + (end - start) * i / steps)),
                cy + radius * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
    drawing = []
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        drawing += ["-draw", f"line {x0:.1f},{y0:.1f} {x1:.1f},{y1:.1f}"]
    return drawing


def arrow_head(cx, cy, radius, degrees):
    """A triangle at the clockwise end of an arc, pointing on along the circle."""
    a = math.radians(degrees)
    ex, ey = cx + radius * math.cos(a), cy + radius * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    return points([(ex + 7 * tx, ey + 7 * ty), (ex + 6 * nx, ey + 6 * ny), (ex - 6 * nx, ey - 6 * ny)])


def write_xpm(name, args):
    """Runs convert on a canvas described by args and writes NAME.xpm with a C-safe array name."""
    path = os.path.join(OUT, name + ".xpm")
    subprocess.run(["/usr/bin/convert", *args, "-depth", "8", "-transparent", BACKGROUND, "xpm:" + path],
                   check=True)
    with open(path) as f:
        text = f.read()
    text = re.sub(r"static (const )?char \*[^\[]*\[\]", "static char *" + name.replace("-", "_") + "_xpm[]",
                  text, count=1)
    with open(path, "w") as f:
        f.write(text)


def button(name, caption, drawing, width=60, height=54):
    """A toolbar button: a 36 pixel high picture above its caption."""
    write_xpm(name, ["-size", f"{width}x{height}", "xc:" + BACKGROUND, *drawing,
                     "-font", FONT, "-pointsize", "11", "-fill", INK, "-stroke", "none",
                     "-gravity", "south", "-annotate", "+0+1", caption])


def label(name, text):
    """An image label: text only."""
    write_xpm(name, ["-background", BACKGROUND, "-fill", INK, "-font", BOLD, "-pointsize", "13",
                     "label:" + text, "-bordercolor", BACKGROUND, "-border", "6x5"])


def centre(width, dx=0):
    return width // 2 + dx


def main():
    os.makedirs(OUT, exist_ok=True)
    c = centre(60)
    button("run", "Run", ["-fill", "#2e9e3e", "-stroke", "#1b5e20", "-strokewidth", "1.5", "-draw",
                          f"polygon {points([(c-16,13),(c+1,13),(c+1,5),(c+17,19),(c+1,33),(c+1,25),(c-16,25)])}"])
    button("pref", "Settings", ["-fill", "#8a8f98", "-stroke", "#3c4048", "-strokewidth", "1.5", "-draw",
                                f"polygon {gear(c, 19, 16, 11, 8)}", "-fill", BACKGROUND, "-draw",
                                f"circle {c},19 {c+5},19"])
    button("pr3pref", "Primer3", ["-fill", "#6f7fb8", "-stroke", "#2c3566", "-strokewidth", "1.5", "-draw",
                                  f"polygon {gear(c, 19, 16, 11, 8)}", "-fill", "white", "-stroke", "none",
                                  "-font", BOLD, "-pointsize", "10", "-gravity", "north", "-annotate",
                                  "+0+13", "P3", "-gravity", "northwest"])
    button("help", "Help", ["-fill", "#2f6fc0", "-stroke", "#1b3f73", "-strokewidth", "1.5", "-draw",
                            f"circle {c},19 {c+16},19", "-fill", "white", "-stroke", "none", "-font", BOLD,
                            "-pointsize", "22", "-gravity", "north", "-annotate", "+0+5", "?",
                            "-gravity", "northwest"])
    button("end", "End", ["-fill", END_RED, "-stroke", END_RED, "-draw", f"polygon {octagon(c, 19, 17)}",
                          "-stroke", "white", "-strokewidth", "3.5", "-draw",
                          f"line {c-7},12 {c+7},26", "-draw", f"line {c+7},12 {c-7},26"])
    # Resort and Redraw share this picture, so it carries no caption.
    arrows = ["-fill", "none", "-stroke", "#2a7f8f", "-strokewidth", "3.5",
              *arc(20, 19, 12, 200, 330), *arc(20, 19, 12, 20, 150),
              "-fill", "#2a7f8f", "-stroke", "none",
              "-draw", f"polygon {arrow_head(20, 19, 12, 330)}", "-draw", f"polygon {arrow_head(20, 19, 12, 150)}"]
    write_xpm("resort", ["-size", "40x38", "xc:" + BACKGROUND, *arrows])

    for name, text in [("label-snp-path", "SNP file"), ("label-snp-loc", "SNP pos"), ("label-garantee", "Margin"),
                       ("label-blast-path", "BLAST db"), ("label-sorting", "Sort"), ("label-hitbar", "Hit bar"),
                       ("label-scoring", "Plot values"), ("label-x-axis", "X axis"), ("label-y-axis", "Y axis")]:
        label(name, text)

    page = ["-fill", "white", "-stroke", "#555555", "-strokewidth", "1.2",
            "-draw", f"polygon {points([(c-11,4),(c+5,4),(c+12,11),(c+12,34),(c-11,34)])}",
            "-draw", f"polyline {points([(c+5,4),(c+5,11),(c+12,11)])}"]
    button("new", "New", [*page, "-fill", "#2e9e3e", "-stroke", "none", "-draw",
                          f"rectangle {c-3},13 {c+1},29", "-draw", f"rectangle {c-9},19 {c+7},23"])
    floppy = ["-fill", "#3a5a8c", "-stroke", "#1f3150", "-strokewidth", "1.2",
              "-draw", f"polygon {points([(c-15,3),(c+11,3),(c+15,7),(c+15,34),(c-15,34)])}",
              "-fill", "#e8e8e8", "-stroke", "none", "-draw", f"rectangle {c-9},4 {c+8},14",
              "-fill", "#3a5a8c", "-draw", f"rectangle {c+2},6 {c+6},12",
              "-fill", "white", "-draw", f"rectangle {c-11},20 {c+11},33"]
    button("save", "Save", floppy)
    button("save-as", "Save as", [*floppy, "-fill", "#e0a020", "-stroke", "#6b4a00", "-strokewidth", "1",
                                  "-draw", f"polygon {points([(c+4,31),(c+17,18),(c+21,22),(c+8,35),(c+3,36)])}"])
    button("file", "File", ["-fill", "#e8b84a", "-stroke", "#7a5a10", "-strokewidth", "1.2",
                            "-draw", f"polygon {points([(c-16,8),(c-5,8),(c-2,12),(c+16,12),(c+16,33),(c-16,33)])}",
                            "-fill", "#f4d27a", "-draw",
                            f"polygon {points([(c-16,33),(c-11,17),(c+20,17),(c+16,33)])}"])
    palette = ["-fill", "#f3e6c8", "-stroke", "#6b5a3a", "-strokewidth", "1.2",
               "-draw", f"ellipse {c},19 18,14 0,360", "-stroke", "none"]
    for colour, (dx, dy) in [("#d03030", (-9, -6)), ("#30a040", (0, -9)), ("#3050d0", (9, -5)),
                             ("#e0c020", (-10, 4))]:
        palette += ["-fill", colour, "-draw", f"circle {c+dx},{19+dy} {c+dx+3},{19+dy}"]
    palette += ["-fill", BACKGROUND, "-draw", f"circle {c+7},{25} {c+11},{25}"]
    button("color", "Colour", palette)

    # Drawn without a mask: opaque on the list's white.
    write_xpm("bullet", ["-size", "12x12", "xc:white", "-fill", "#2a7f8f", "-stroke", "#134550",
                         "-draw", f"polygon {points([(6,1),(11,6),(6,11),(1,6)])}"])
    # Between the two plots, copied without a mask: a grey rail with a groove.
    write_xpm("separator", ["-size", "20x300", "gradient:#f4f3f1-#c9c6bf", "-rotate", "0",
                            "-fill", "#8c887f", "-draw", "rectangle 9,6 10,293",
                            "-fill", "white", "-draw", "rectangle 11,6 11,293"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
