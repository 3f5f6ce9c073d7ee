// Written by tools/data_texts.py from the game's data files, for xgettext only; never compiled.
// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).
N_("Game Design");
// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).
N_("Programming");
// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).
N_("Art");
// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).
N_("Sound and Music");
// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).
N_("Built With");
// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).
N_("Lettering");
// TRANSLATORS: a heading of the credits roll (Data/credits.vxc).
N_("Special Thanks");
