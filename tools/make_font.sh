#!/bin/sh
# Puts the game's one font in place: DejaVu Sans Condensed Bold from Debian's fonts-dejavu-extra,
# under the file name the game opens, with its licence beside it.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
font=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
licence=/usr/share/doc/fonts-dejavu-extra/copyright
if [ ! -f "$font" ]; then
    echo "missing $font: apt-get install fonts-dejavu-extra" >&2
    exit 1
fi
cp "$font" "$root/game/TREBUCBD.TTF"
{
    echo "game/TREBUCBD.TTF is DejaVu Sans Condensed Bold, copied unchanged from Debian's"
    echo "fonts-dejavu-extra package; only its file name was changed. Its licence follows."
    echo
    cat "$licence"
} > "$root/game/TREBUCBD.LICENSE.txt"
echo "TREBUCBD.TTF and TREBUCBD.LICENSE.txt written"
