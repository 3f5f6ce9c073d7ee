"""The five songs of Vorpex Box, written out as sections, and their encoding to OGG Vorbis.

Title and credits are lighter; the three level songs climb in tempo and drive
(rock beat, then four-on-the-floor with pumping pads, then a galloping sprint).
Run with /usr/bin/python3 tools/audio/songs.py [SongFile.ogg ...] from anywhere.
"""

import pathlib
import subprocess
import sys
import tempfile

from dsp import write_wav
from sequencer import Section, Song, render

OUT = pathlib.Path(__file__).resolve().parents[2] / "game" / "Sound" / "Music"


def title_song():
    verse = ("A4 . C5 . E5 . A5 . | G5 . F5 . E5 . C5 . | E5 . . . D5 . C5 . | D5 . . . B4 . G4 . |"
             "A4 . C5 . E5 . A5 . | C6 . B5 . A5 . F5 . | G5 . . . F5 . D5 . | B4 . . . - - - -")
    chorus = ("A5 . . . G5 . F5 . | G5 . . . D5 . B4 . | E5 . G5 . B5 . . . | A5 . . . . . - - |"
              "A5 . C6 . A5 . F5 . | G5 . B5 . G5 . D5 . | G#5 . . . B5 . . . | E5 . . . - - - -")
    bridge = "D5 . . . F5 . . . | E5 . . . C5 . . . | A4 . . . C5 . F5 . | E5 . . . . . . ."
    loop = ["Am", "F", "C", "G"]
    return Song("TitleTheme.ogg", 120, [
        Section(loop, drums="hats", bass="roots", pad=True, arp="eighths"),
        Section(loop + ["Am", "F", "G", "G"], drums="half", bass="eighths", pad=True,
                arp="eighths", melody=verse, fill=True),
        Section(["F", "G", "Em", "Am", "F", "G", "E", "E"], drums="rock", bass="eighths",
                pad=True, arp="sixteenths", melody=chorus, crash=True, fill=True),
        Section(["Dm", "Am", "F", "E"], bass="roots", pad=True, arp="eighths", melody=bridge),
        Section(["F", "G", "Em", "Am", "F", "G", "E", "E"], drums="rock", bass="eighths",
                pad=True, arp="sixteenths", melody=chorus, lead_octave=True, crash=True),
        Section(loop, drums="half", bass="eighths", pad=True, arp="eighths", fill=True),
    ], lead_timbre="saw", bass_brightness=0.7)


def credit_song():
    verse = ("E5 . G5 . C6 . G5 . | A5 . . G5 E5 . C5 . | F5 . A5 . C6 . A5 . | G5 . . F5 D5 . B4 . |"
             "E5 . G5 . C6 . E6 . | C6 . B5 . A5 . E5 . | F5 . A5 . D6 . C6 . | B5 . . . G5 . - -")
    chorus = ("A5 . . . C6 . A5 . | B5 . . . D6 . B5 . | G5 . E5 . B5 . G5 . | A5 . . . E5 . . . |"
              "F5 . A5 . C6 . F6 . | D6 . B5 . G5 . D6 . | C6 . . . . . . . | - - G5 . E5 . D5 .")
    verse_chords = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
    chorus_chords = ["F", "G", "Em", "Am", "F", "G", "C", "C"]
    return Song("CreditsBounce.ogg", 126, [
        Section(["C", "Am", "F", "G"], drums="hats", bass="funk", arp="sixteenths", fill=True),
        Section(verse_chords, drums="bounce", bass="funk", pad=True, arp="sixteenths",
                melody=verse, pump=0.3),
        Section(chorus_chords, drums="bounce", bass="funk", pad=True, arp="sixteenths",
                melody=chorus, crash=True, fill=True, pump=0.3),
        Section(verse_chords, drums="bounce", bass="funk", pad=True, arp="eighths",
                melody=verse, lead_octave=True, pump=0.3),
        Section(chorus_chords, drums="bounce", bass="funk", pad=True, arp="sixteenths",
                melody=chorus, lead_octave=True, crash=True, fill=True, pump=0.3),
        Section(["Dm", "G", "Em", "Am"], bass="roots", pad=True, arp="eighths"),
    ], lead_timbre="square", bass_brightness=1.0)


def level1_song():
    verse = ("E5 . . D5 E5 . G5 . | E5 . . D5 C5 . B4 . | D5 . . B4 D5 . G5 . | F#5 . . E5 D5 . A4 . |"
             "E5 . . D5 E5 . G5 . | A5 . G5 . E5 . C5 . | D5 . F#5 . A5 . F#5 . | D5 . . . - - - -")
    chorus = ("G5 . . . E5 . G5 . | A5 . . . F#5 . D5 . | B5 . . . G5 . E5 . | B5 . A5 . G5 . F#5 . |"
              "G5 . . . E5 . G5 . | A5 . . . D6 . A5 . | B5 . . . D#6 . . . | F#5 . . . - - - -")
    bridge = "C5 . . . E5 . . . | G5 . . . E5 . . . | B4 . . . G4 . . . | A4 . . . D5 . . ."
    verse_chords = ["Em", "C", "G", "D", "Em", "C", "D", "D"]
    chorus_chords = ["C", "D", "Em", "Em", "C", "D", "B", "B"]
    return Song("StageOneRumble.ogg", 132, [
        Section(["Em", "C", "G", "D"], drums="hats", bass="eighths", fill=True),
        Section(verse_chords, drums="rock", bass="eighths", arp="eighths", melody=verse),
        Section(chorus_chords, drums="rock", bass="eighths", pad=True, arp="eighths",
                melody=chorus, crash=True, fill=True),
        Section(["Am", "C", "Em", "D"], drums="half", bass="roots", pad=True, melody=bridge,
                fill=True),
        Section(verse_chords, drums="rock", bass="eighths", arp="sixteenths", melody=verse,
                crash=True),
        Section(chorus_chords, drums="rock", bass="eighths", pad=True, arp="sixteenths",
                melody=chorus, lead_octave=True, crash=True, fill=True),
        Section(["Em", "C", "G", "D"], drums="rock", bass="eighths", pad=True, fill=True),
    ], lead_timbre="saw", bass_brightness=1.0, kick_punch=1.2)


def level2_song():
    verse = ("D5 . F5 . A5 . G5/F5 E5 | D5 . . . F5 . D5 . | C5 . . . F5 . A5 . | G5 . . . E5 . C5 . |"
             "D5 . F5 . A5 . D6 . | D6 . C6 . Bb5 . F5 . | E5 . G5 . C6 . Bb5 . | G5 . . . E5 . . .")
    chorus = ("F5 . D5 . F5 . Bb5 . | G5 . E5 . G5 . C6 . | A5 . . . F5 . A5 . | D6 . . . A5 . F5 . |"
              "F5 . D5 . F5 . Bb5 . | G5 . C6 . E6 . C6 . | C#6 . . . A5 . E5 . | C#5 . . . E5 . A5 .")
    bridge = "G5 . . . D5 . . . | F5 . . . A5 . . . | F5 . . . D5 . Bb4 . | C#5 . . . E5 . . ."
    verse_chords = ["Dm", "Bb", "F", "C", "Dm", "Bb", "C", "C"]
    chorus_chords = ["Bb", "C", "Dm", "Dm", "Bb", "C", "A", "A"]
    return Song("StageTwoPulse.ogg", 142, [
        Section(["Dm", "Bb", "F", "C"], drums="disco", bass="offbeat", arp="sixteenths",
                pump=0.5, fill=True),
        Section(verse_chords, drums="disco", bass="offbeat", pad=True, arp="sixteenths",
                melody=verse, pump=0.5),
        Section(chorus_chords, drums="disco", bass="offbeat", pad=True, arp="sixteenths",
                melody=chorus, crash=True, fill=True, pump=0.6),
        Section(["Gm", "Dm", "Bb", "A"], drums="hats", bass="roots", pad=True, melody=bridge,
                fill=True),
        Section(verse_chords, drums="disco", bass="offbeat", pad=True, arp="sixteenths",
                melody=verse, lead_octave=True, crash=True, pump=0.5),
        Section(chorus_chords, drums="disco", bass="offbeat", pad=True, arp="sixteenths",
                melody=chorus, lead_octave=True, crash=True, fill=True, pump=0.6),
        Section(["Dm", "Bb", "F", "C"], drums="disco", bass="offbeat", pad=True,
                arp="sixteenths", pump=0.5, fill=True),
    ], lead_timbre="square", bass_brightness=1.2, kick_punch=1.3)


def level3_song():
    verse = ("F#5 . A5 . C#6 . A5 F#5 | F#5 . A5 . D6 . A5 F#5 | E5 . A5 . C#6 . E6 . | B5 . G#5 . E5 . B4 . |"
             "F#5 . A5 . C#6 . F#6 . | F#6 . E6 . D6 . A5 . | G#5 . B5 . E6 . B5 . | G#5 . . . - - - -")
    chorus = ("A5 . . F#5 A5 . D6 . | B5 . . G#5 B5 . E6 . | C#6 . . . A5 . F#5 . | C#6 . B5 . A5 . G#5 . |"
              "A5 . . F#5 A5 . D6 . | E6 . D6 . B5 . G#5 . | G#5 . . . C#6 . F6 . | C#6 . . . - - - -")
    bridge = "B5 . . . F#5 . . . | A5 . . . F#5 . . . | C#6 . . . A5 . . . | B5 . . . G#5 . . ."
    verse_chords = ["F#m", "D", "A", "E", "F#m", "D", "E", "E"]
    chorus_chords = ["D", "E", "F#m", "F#m", "D", "E", "C#", "C#"]
    return Song("StageThreeSprint.ogg", 156, [
        Section(["F#m", "D", "A", "E"], drums="drive", bass="gallop", arp="sixteenths",
                fill=True, pump=0.4),
        Section(verse_chords, drums="drive", bass="gallop", pad=True, arp="sixteenths",
                melody=verse, pump=0.4),
        Section(chorus_chords, drums="drive", bass="gallop", pad=True, arp="sixteenths",
                melody=chorus, crash=True, fill=True, pump=0.5),
        Section(["Bm", "D", "F#m", "E"], drums="half", bass="roots", pad=True, melody=bridge),
        Section(["F#m", "D", "A", "E"], drums="hats", bass="gallop", pad=True, arp="sixteenths",
                fill=True),
        Section(verse_chords, drums="drive", bass="gallop", pad=True, arp="sixteenths",
                melody=verse, lead_octave=True, crash=True, pump=0.4),
        Section(chorus_chords, drums="drive", bass="gallop", pad=True, arp="sixteenths",
                melody=chorus, lead_octave=True, crash=True, pump=0.5),
        Section(chorus_chords, drums="drive", bass="gallop", pad=True, arp="sixteenths",
                melody=chorus, lead_octave=True, crash=True, fill=True, pump=0.5),
    ], lead_timbre="super", bass_brightness=1.4, bass_octave=True, kick_punch=1.5)


SONGS = [title_song, credit_song, level1_song, level2_song, level3_song]


def encode(song):
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "song.wav"
        write_wav(wav, render(song))
        subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", "1", "-o",
                        str(OUT / song.name), str(wav)], check=True)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    only = set(sys.argv[1:])
    for make in SONGS:
        song = make()
        if only and song.name not in only:
            continue
        encode(song)
        print("wrote", song.name)


if __name__ == "__main__":
    main()
