#!/usr/bin/env python3
"""Lists the texts of the game's data files that the game translates where it draws them, as
N_() marks in a C++-like file that xgettext reads with the sources (the update-po target runs
this first). The data files themselves keep their English. Today these are the headings of
the credits roll: its lines that stand between dashes ("- Art -").
Usage: tools/data_texts.py GAME_FOLDER OUT.cpp"""
import re
import sys

HEADING = re.compile(r"^ *- (.+) - *$")


def credit_headings(path):
    with open(path, encoding="utf-8") as credits:
        for line in credits.read().splitlines():
            match = HEADING.match(line)
            if match:
                yield match.group(1)


def main(game, output):
    lines = ["// Written by tools/data_texts.py from the game's data files, for xgettext only; never compiled."]
    seen = set()
    for text in credit_headings(game + "/Data/credits.vxc"):
        if text in seen:
            continue
        seen.add(text)
        quoted = text.replace("\\", "\\\\").replace('"', '\\"')
        lines.append("// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).")
        lines.append('N_("%s");' % quoted)
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
