#!/usr/bin/env python3
"""Writes the desktop icons dist/icons/hicolor/NxN/apps/vorpexbox.png. Up to 64 pixels they
come from the window icon game/graphics/IDI_ICON1.png (64x64), box-filtered down; the large
sizes of application grids and software centres are drawn afresh by the window icon's own
drawing at their size, so no size is blown up."""
import os
import sys

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "game", "graphics", "IDI_ICON1.png")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art.logo_images import window_icon  # noqa: E402


def main():
    icon = Image.open(SOURCE).convert("RGBA")
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        folder = os.path.join(ROOT, "dist", "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        if size > icon.width:
            picture = window_icon(size)
        else:
            picture = icon if size == icon.width else icon.resize((size, size), Image.LANCZOS)
        picture.save(os.path.join(folder, "vorpexbox.png"), optimize=True)


if __name__ == "__main__":
    main()
