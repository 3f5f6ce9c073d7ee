#!/usr/bin/python3
"""Lays every picture of game/graphics/ on one neutral grey sheet, named and with its
size, as docs/contact-sheet.png: the quick way to review the game's art at a glance.
"""
import os

from PIL import Image, ImageDraw, ImageFont

CELL = 200
LABEL = 30
COLUMNS = 6
BACKGROUND = (128, 128, 128, 255)
PANEL = (112, 112, 116, 255)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "game", "graphics")
    names = sorted(os.listdir(folder), key=str.lower)
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGBA", (COLUMNS * CELL, rows * (CELL + LABEL)), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 12)
    for i, name in enumerate(names):
        picture = Image.open(os.path.join(folder, name)).convert("RGBA")
        x0, y0 = (i % COLUMNS) * CELL, (i // COLUMNS) * (CELL + LABEL)
        draw.rectangle([x0 + 4, y0 + 4, x0 + CELL - 5, y0 + CELL + LABEL - 5], fill=PANEL)
        scale = min(1.0, (CELL - 16) / max(picture.width, picture.height))
        if scale < 1.0:
            picture = picture.resize((max(1, int(picture.width * scale)), max(1, int(picture.height * scale))),
                                     Image.LANCZOS)
        elif max(picture.width, picture.height) <= 64:
            factor = 2
            picture = picture.resize((picture.width * factor, picture.height * factor), Image.NEAREST)
        sheet.alpha_composite(picture, (x0 + (CELL - picture.width) // 2, y0 + (CELL - picture.height) // 2))
        size = Image.open(os.path.join(folder, name)).size
        draw.text((x0 + CELL // 2, y0 + CELL + 6), "%s  %dx%d" % (name, size[0], size[1]),
                  font=font, fill=(255, 255, 255, 255), anchor="mt")
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    sheet.convert("RGB").save(os.path.join(root, "docs", "contact-sheet.png"), optimize=True)


if __name__ == "__main__":
    main()
