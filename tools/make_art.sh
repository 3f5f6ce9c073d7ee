#!/bin/sh
# Regenerates all of the game's visual data under game/ and the contact sheet in docs/.
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/make_font.sh"
/usr/bin/python3 "$here/make_images.py"
/usr/bin/python3 "$here/make_icons.py"
/usr/bin/python3 "$here/make_sphere_meshes.py"
/usr/bin/python3 "$here/make_colour_schemes.py"
/usr/bin/python3 "$here/make_credits.py"
/usr/bin/python3 "$here/make_contact_sheet.py"
