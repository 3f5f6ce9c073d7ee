#!/usr/bin/python3
"""Writes game/Data/credits.vxc, the text of the credits roll.

The roll draws every line from the left edge of the 1024-unit screen at scale 0.6
(the 40-point font enlarged by 4/3), so this tool centres each line with leading
blanks, measured with the game's own font, and refuses lines that would not fit.
"""
import os

from PIL import ImageFont

SCREEN_WIDTH = 1024
FONT_POINTS = 40
SCALE = 0.6 * 1.3333334      # scale 0.6 picks the 40-point font at 4/3
SPACE = 0.5 * 32             # a blank is half the "_" glyph's 32-texel texture
LONGEST_LINE = 79            # the game reads at most 79 characters of a line

LINES = """Vorpex Box

A Tumblecrate Games production

- Game Design -
The Vorpex Box team

- Programming -
Game loop and platform layer
Box and sphere physics
Fighters, springs and moves
Stage scripts and scoring
Cel-shaded rendering and effects
Menus, hints and high scores

- Art -
Textures, banners and logos
drawn by our own generators

- Sound and Music -
Every effect and all five songs
synthesised by our own tools

- Built With -
SDL2, SDL2_image and SDL2_ttf
OpenGL and Mesa
OpenAL Soft and libsndfile
Ogg Vorbis
CMake and GCC
GoogleTest and Google Benchmark
Python, Pillow and NumPy

- Lettering -
DejaVu Sans Bold
League Spartan

- Special Thanks -
Everyone who stacked
just one more box

Thanks for playing!



Psst! Secret code:
press V on the title menu""".split("\n")


def centred(line, font):
    width = sum(font.getlength(ch) for ch in line if ch != " ") + line.count(" ") * SPACE
    width *= SCALE
    if width > SCREEN_WIDTH:
        raise SystemExit("credit line too wide for the screen: %r" % line)
    blanks = int(round((SCREEN_WIDTH - width) / 2 / (SPACE * SCALE)))
    text = " " * blanks + line if line else ""
    assert len(text) <= LONGEST_LINE, line
    return text


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    font = ImageFont.truetype(os.path.join(root, "game", "TREBUCBD.TTF"), FONT_POINTS)
    with open(os.path.join(root, "game", "Data", "credits.vxc"), "w") as f:
        f.write("\n".join(centred(line, font) for line in LINES))
    print("%d credit lines written" % len(LINES))


if __name__ == "__main__":
    main()
