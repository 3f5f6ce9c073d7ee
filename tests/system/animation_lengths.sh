#!/usr/bin/env bash
# Every shipped animation is what the character-data generator writes and lasts the frames
# the generator intends (a key that changes no joint still counts towards the length).
set -u
python3 "$VORPEX_SOURCE_DIR/tools/characters/make_characters.py" --check "$VORPEX_SOURCE_DIR/game"
