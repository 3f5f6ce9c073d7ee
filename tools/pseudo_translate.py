#!/usr/bin/env python3
"""Makes the pseudo-language catalogue from the template, for checking that texts fit and
that every text drawn goes through the catalogue: each text is marked with brackets that no
real text uses, its capitals carry accents (so the tallest letters are seen to fit), and it
is made 40 % longer, as translations into many languages are. Formats (%s, %2$s, %%) and line
ends stay as they are.
Usage: tools/pseudo_translate.py po/vorpexbox.pot OUT.po"""
import re
import sys

ACCENTED = dict(zip("ACEINOUYZaceinouyz", "ÅÇÉÎÑÖÜÝŽåçéîñöüýž"))
PIECE = re.compile(r'(%(?:\d+\$)?[sd%]|\\n|\\")')


def pseudo(text):
    if not text:
        return text
    out = []
    for part in PIECE.split(text):
        out.append(part if PIECE.fullmatch(part) else "".join(ACCENTED.get(c, c) for c in part))
    body = "".join(out)
    # A text's line ends at either end stay outside the marks, where gettext checks for them.
    lead = re.match(r"(\\n)*", body).group(0)
    core = re.sub(r"(\\n)+$", "", body[len(lead):])
    tail = body[len(lead) + len(core):]
    letters = len(PIECE.sub("", text))
    return lead + "⟦" + core + "~" * max(1, (letters * 2 + 4) // 5) + "⟧" + tail


def main(template, output):
    source = open(template, encoding="utf-8").read()
    entries = source.split("\n\n")
    result = []
    for entry in entries:
        match = re.search(r'^msgid ((?:".*"\n?)+)msgstr ""$', entry, re.M)
        if not match:
            result.append(entry)
            continue
        msgid = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(1)))
        if not msgid:  # the header
            entry = (entry.replace("charset=CHARSET", "charset=UTF-8").replace("#, fuzzy\n", "")
                     .replace('"Language: \\n"', '"Language: x_pseudo\\n"'))
            result.append(entry)
            continue
        result.append(entry[: match.start()] + "msgid " + match.group(1) + 'msgstr "' + pseudo(msgid) + '"' +
                      entry[match.end():])
    open(output, "w", encoding="utf-8").write("\n\n".join(result))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
