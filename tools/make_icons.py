#!/usr/bin/env python3
"""Writes the desktop icons dist/icons/hicolor/NxN/apps/vorpexbox.png from the window icon
game/graphics/IDI_ICON1.png (64x64): the same picture at the sizes menus and docks ask for.
Smaller sizes are box-filtered down; 64 is the original, so no size is blown up."""
import os
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "game", "graphics", "IDI_ICON1.png")

def main():
    icon = Image.open(SOURCE).convert("RGBA")
    for size in (16, 22, 24, 32, 48, 64):
        folder = os.path.join(ROOT, "dist", "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        picture = icon if size == icon.width else icon.resize((size, size), Image.LANCZOS)
        picture.save(os.path.join(folder, "vorpexbox.png"), optimize=True)

if __name__ == "__main__":
    main()
