"""Generators of the game's pictures (see tools/README.md)."""
