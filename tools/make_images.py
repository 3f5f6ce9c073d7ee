#!/usr/bin/python3
"""Draws every picture the game loads from game/graphics/ (textures, HUD images,
logos, window icon). Run from anywhere; writes into the repository's game/ folder.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import effect_sprites, hud_images, logo_images, world_textures  # noqa: E402
from art.canvas import save  # noqa: E402

FAMILIES = [world_textures, effect_sprites, hud_images, logo_images]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "game", "graphics")
    os.makedirs(folder, exist_ok=True)
    for family in FAMILIES:
        for name, draw in family.IMAGES.items():
            image = draw()
            save(image, folder, name)
            print("%-24s %4d x %-4d" % (name, image.width, image.height))


if __name__ == "__main__":
    main()
