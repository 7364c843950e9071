#!/usr/bin/env python3
"""Draws the band's pictures and the tray lamps into this folder.

The outline (shape.pbm) is written from its table of runs; the artwork is drawn with
ImageMagick's convert and the Liberation Sans face. The generated files are committed, so the
build never runs this: run it again only to change the artwork.
"""

import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent

# The band's outline, 281 x 69: per row, the first column of the band and the first one after
# it. Rows 0 to 7 are the tab behind the logo, rows 8 to 68 the body with its rounded corners.
SHAPE_WIDTH, SHAPE_HEIGHT = 281, 69
SHAPE_RUNS = (
    [(11, 183), (8, 185), (7, 186), (5, 187), (4, 187), (3, 188), (3, 188), (2, 188),
     (1, 273), (1, 275), (0, 277), (0, 278), (0, 279), (0, 279), (0, 280)]
    + [(0, 281)] * 50
    + [(1, 280), (2, 279), (3, 278), (6, 275)]
)

# Colours of the artwork: slate blues, with one amber accent for the name.
ACCENT = "#f5a623"
NAME = "#f2f4f7"
EDGE_LIGHT = "#3a4757"
EDGE_DARK = "#07090c"
FONT = "Liberation-Sans-Bold"


def write_shape():
    assert len(SHAPE_RUNS) == SHAPE_HEIGHT
    row_bytes = (SHAPE_WIDTH + 7) // 8
    raster = bytearray()
    for first, after in SHAPE_RUNS:
        row = bytearray(row_bytes)
        for x in range(first, after):
            row[x // 8] |= 0x80 >> (x % 8)
        raster += row
    header = b"P4\n# Zorvel band outline: black pixels belong to the band\n%d %d\n" % (SHAPE_WIDTH, SHAPE_HEIGHT)
    (HERE / "shape.pbm").write_bytes(header + bytes(raster))


def convert(name, *arguments):
    subprocess.run(
        ["convert", *arguments, "-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time", str(HERE / name)],
        check=True,
    )


# Each picture is drawn twice: at its own size, and at twice that for screens of two device pixels
# to the pixel, under the "@2x" name Qt looks for. Sizes and places below are in 1x pixels.
SCALES = ((1, ""), (2, "@2x"))


def size(width, height, s):
    return f"{width * s}x{height * s}"


def box(left, top, right, bottom, s):
    """A rectangle covering the 1x pixels from (left, top) to (right, bottom), both included."""
    return f"rectangle {left * s},{top * s} {right * s + s - 1},{bottom * s + s - 1}"


def point(x, y, s):
    """A point given with pixel centres at whole numbers, so that a disc stays centred at every scale."""
    return f"{(x + 0.5) * s - 0.5:g},{(y + 0.5) * s - 0.5:g}"


def draw_artwork(s, suffix):
    # The headline's ground: a dark slate gradient with a soft sheen in its upper half.
    convert(
        f"background{suffix}.png",
        "-size", size(274, 39, s), "gradient:#222c39-#0b0f15",
        "(", "-size", size(274, 16, s), "gradient:#ffffff18-#ffffff00", ")",
        "-geometry", f"+0+{s}", "-composite",
    )
    # The side edges: a light bevel line between a dark rim and the ground.
    for name, columns in (("left", ["#000000", EDGE_DARK, EDGE_LIGHT, "#151c25"]),
                          ("right", ["#151c25", EDGE_LIGHT, EDGE_DARK, "#000000"])):
        arguments = ["-size", size(4, 41, s), "xc:black"]
        for x, colour in enumerate(columns):
            arguments += ["-fill", colour, "-draw", box(x, 0, x, 40, s)]
        convert(f"{name}{suffix}.png", *arguments)
    # The title strip: the name on the tab, a bevel along the outline's top edge, and an amber
    # rule under the strip that fades out towards the clock.
    convert(
        f"logo{suffix}.png",
        "-size", size(320, 20, s), "gradient:#2a3544-#111821",
        "-fill", EDGE_LIGHT, "-draw", box(12, 0, 182, 0, s), "-draw", box(188, 8, 272, 8, s),
        "(", "-size", size(1, 281, s), f"gradient:{ACCENT}ff-{ACCENT}00", "-rotate", "-90", ")",
        "-geometry", f"+0+{19 * s}", "-composite",
        "-font", FONT, "-pointsize", str(13 * s),
        "-fill", ACCENT, "-annotate", f"+{16 * s}+{15 * s}", "Z",
        "-fill", NAME, "-annotate", f"+{25 * s}+{15 * s}", "orvel",
    )
    # The bottom strip: a light edge under the headline, then the ground darkening to the rim.
    convert(
        f"bottom{suffix}.png",
        "-size", size(320, 9, s), "gradient:#1a222c-#06080b",
        "-fill", EDGE_LIGHT, "-draw", box(0, 0, 319, 0, s),
    )


# The tray lamps, one per state of the fetch cycles. The centre of each disc is its plain colour,
# which the end-to-end tests read back from the docked icon.
LAMPS = (("lamp-red", "#d93025", "#5c1410"),
         ("lamp-green", "#1e9e3e", "#0b3d18"),
         ("lamp-blue", "#2563d9", "#0e2657"))


def draw_lamps(s, suffix):
    for name, colour, rim in LAMPS:
        convert(
            f"{name}{suffix}.png",
            "-size", size(32, 32, s), "xc:none",
            "-fill", colour, "-stroke", rim, "-strokewidth", str(2 * s),
            "-draw", f"circle {point(15.5, 15.5, s)} {point(15.5, 3, s)}",
            "-stroke", "none", "-fill", "#ffffff66", "-draw", f"ellipse {point(15.5, 9.5, s)} {7 * s:g},{3.5 * s:g} 0,360",
        )


if __name__ == "__main__":
    write_shape()
    for scale, suffix in SCALES:
        draw_artwork(scale, suffix)
        draw_lamps(scale, suffix)
