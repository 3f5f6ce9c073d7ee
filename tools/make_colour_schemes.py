#!/usr/bin/python3
"""Writes the colour schemes (.csc) of game/data/Colors/ from the table below. (The part
colours, SpecialColors.ccs, come from the character rigs: tools/characters/.)

Boxes are lit by the scene light plus 78 % ambient, so their top faces come out about
1.6 times brighter than the colour given: box ranges keep their channels at or below
about 0.65 so tops stay coloured instead of washing out. Arena tiles and the backdrop
are drawn exactly in their colours.
"""
import os

# Words the scheme reader acts on; the free text of a file must not contain them.
KEYWORDS = {"Backdrop", "BigBox1", "BigBox2", "Min"}


def scheme(mood, backdrop, tile_odd, tile_even, ranges):
    return {"mood": mood, "backdrop": backdrop, "tiles": (tile_odd, tile_even), "ranges": ranges}


def band(low, high, weight):
    return (low, high, weight)


SCHEMES = {
    # The main stages travel from Morning through Noon and Dusk to Night.
    "Morning": scheme("soft blue sky over a sandy box, warm sunny boxes",
                      (0.58, 0.78, 0.96), (0.98, 0.86, 0.64), (0.90, 0.72, 0.52), [
                          band((0.55, 0.16, 0.10), (0.65, 0.26, 0.16), 3),
                          band((0.60, 0.38, 0.06), (0.65, 0.50, 0.14), 3),
                          band((0.08, 0.38, 0.42), (0.14, 0.48, 0.52), 2),
                          band((0.58, 0.56, 0.48), (0.64, 0.62, 0.56), 1)]),
    "Noon": scheme("bright noon, grass-green box, toy-primary boxes",
                       (0.36, 0.68, 1.00), (0.62, 0.86, 0.44), (0.46, 0.72, 0.34), [
                           band((0.58, 0.08, 0.08), (0.65, 0.16, 0.12), 3),
                           band((0.10, 0.22, 0.58), (0.18, 0.32, 0.65), 3),
                           band((0.62, 0.52, 0.04), (0.65, 0.60, 0.12), 3),
                           band((0.52, 0.52, 0.54), (0.62, 0.62, 0.64), 1)]),
    "Dusk": scheme("orange evening sky, rose box, plum and gold boxes",
                     (1.00, 0.56, 0.34), (0.84, 0.48, 0.64), (0.66, 0.36, 0.58), [
                         band((0.34, 0.10, 0.42), (0.44, 0.18, 0.52), 3),
                         band((0.60, 0.16, 0.30), (0.65, 0.26, 0.40), 3),
                         band((0.62, 0.44, 0.08), (0.65, 0.52, 0.16), 2),
                         band((0.10, 0.12, 0.30), (0.16, 0.18, 0.38), 1)]),
    "Night": scheme("deep navy night, indigo box, glowing neon boxes",
                    (0.05, 0.06, 0.18), (0.30, 0.30, 0.56), (0.21, 0.21, 0.44), [
                        band((0.04, 0.48, 0.58), (0.10, 0.58, 0.65), 3),
                        band((0.56, 0.08, 0.52), (0.65, 0.16, 0.62), 3),
                        band((0.38, 0.62, 0.06), (0.46, 0.65, 0.14), 2),
                        band((0.56, 0.56, 0.62), (0.62, 0.62, 0.65), 1)]),
    # Bonus stages.
    "Lava1": scheme("smouldering cave, charcoal box, molten boxes",
                    (0.24, 0.05, 0.03), (0.34, 0.15, 0.12), (0.22, 0.10, 0.10), [
                        band((0.60, 0.14, 0.02), (0.65, 0.26, 0.06), 4),
                        band((0.62, 0.40, 0.02), (0.65, 0.52, 0.08), 2),
                        band((0.16, 0.12, 0.12), (0.24, 0.18, 0.16), 2)]),
    "Lava2": scheme("the lava flares: orange sky, glowing box, white-hot boxes",
                    (0.90, 0.34, 0.06), (0.62, 0.24, 0.10), (0.44, 0.14, 0.08), [
                        band((0.64, 0.34, 0.04), (0.65, 0.48, 0.10), 4),
                        band((0.64, 0.58, 0.30), (0.65, 0.64, 0.44), 2),
                        band((0.40, 0.06, 0.02), (0.50, 0.12, 0.06), 2)]),
    "Neon": scheme("black club, violet and teal box, neon boxes",
                   (0.02, 0.00, 0.06), (0.20, 0.02, 0.36), (0.02, 0.18, 0.32), [
                       band((0.60, 0.02, 0.50), (0.65, 0.10, 0.65), 2),
                       band((0.02, 0.56, 0.60), (0.08, 0.65, 0.65), 2),
                       band((0.40, 0.65, 0.02), (0.50, 0.65, 0.08), 2),
                       band((0.65, 0.60, 0.02), (0.65, 0.65, 0.10), 1)]),
    "Checks": scheme("a chessboard: white void, black and white box, ink and red boxes",
                     (0.94, 0.94, 0.94), (0.12, 0.12, 0.12), (0.94, 0.94, 0.94), [
                         band((0.15, 0.15, 0.16), (0.17, 0.17, 0.18), 3),
                         band((0.62, 0.62, 0.62), (0.64, 0.64, 0.64), 3),
                         band((0.60, 0.04, 0.04), (0.65, 0.08, 0.08), 1)]),
    "Pastels": scheme("candy pink sky, mint and lilac box, sherbet boxes",
                      (0.98, 0.84, 0.90), (0.72, 0.94, 0.84), (0.84, 0.78, 0.96), [
                          band((0.62, 0.44, 0.50), (0.65, 0.52, 0.58), 2),
                          band((0.44, 0.60, 0.52), (0.52, 0.65, 0.60), 2),
                          band((0.50, 0.46, 0.64), (0.58, 0.54, 0.65), 2),
                          band((0.64, 0.60, 0.40), (0.65, 0.65, 0.48), 2)]),
    "Sky": scheme("high in the clouds: blue sky, cloud-white box, sky and sun boxes",
                  (0.50, 0.80, 1.00), (0.96, 0.97, 1.00), (0.76, 0.86, 0.98), [
                      band((0.58, 0.60, 0.64), (0.64, 0.65, 0.65), 3),
                      band((0.22, 0.44, 0.64), (0.30, 0.54, 0.65), 3),
                      band((0.64, 0.52, 0.12), (0.65, 0.60, 0.20), 1)]),
    "Sepia": scheme("an old photograph in browns",
                    (0.44, 0.34, 0.22), (0.76, 0.63, 0.46), (0.60, 0.48, 0.34), [
                        band((0.30, 0.20, 0.12), (0.40, 0.28, 0.18), 3),
                        band((0.52, 0.42, 0.28), (0.60, 0.50, 0.34), 3),
                        band((0.62, 0.58, 0.48), (0.65, 0.62, 0.54), 1)]),
    "Disco": scheme("dance floor: hot pink and gold box, rainbow boxes (the strobe cycles them)",
                    (0.10, 0.02, 0.16), (0.92, 0.20, 0.62), (0.98, 0.78, 0.16), [
                        band((0.62, 0.04, 0.04), (0.65, 0.12, 0.12), 1),
                        band((0.62, 0.36, 0.02), (0.65, 0.44, 0.06), 1),
                        band((0.62, 0.62, 0.04), (0.65, 0.65, 0.10), 1),
                        band((0.10, 0.62, 0.10), (0.16, 0.65, 0.18), 1),
                        band((0.04, 0.30, 0.65), (0.10, 0.40, 0.65), 1),
                        band((0.44, 0.06, 0.62), (0.52, 0.12, 0.65), 1)]),
    "Noir": scheme("black and white film with a drop of red (channels are drawn apart, so greys are narrow bands)",
                   (0.05, 0.05, 0.06), (0.52, 0.52, 0.54), (0.30, 0.30, 0.32), [
                       band((0.12, 0.12, 0.12), (0.14, 0.14, 0.14), 2),
                       band((0.30, 0.30, 0.30), (0.32, 0.32, 0.32), 2),
                       band((0.50, 0.50, 0.50), (0.52, 0.52, 0.52), 2),
                       band((0.62, 0.62, 0.62), (0.64, 0.64, 0.64), 1),
                       band((0.58, 0.02, 0.04), (0.65, 0.06, 0.08), 1)]),
    "Flame1": scheme("embers: dark red sky and box, red-hot boxes",
                     (0.30, 0.03, 0.02), (0.42, 0.10, 0.06), (0.28, 0.06, 0.04), [
                         band((0.58, 0.06, 0.02), (0.65, 0.14, 0.04), 3),
                         band((0.36, 0.04, 0.02), (0.44, 0.08, 0.04), 2)]),
    "Flame2": scheme("the blaze: orange sky and box, orange boxes",
                     (0.80, 0.28, 0.04), (0.80, 0.38, 0.10), (0.62, 0.26, 0.06), [
                         band((0.64, 0.30, 0.02), (0.65, 0.40, 0.06), 3),
                         band((0.58, 0.14, 0.02), (0.65, 0.22, 0.04), 2)]),
    "Flame3": scheme("white heat: pale yellow sky, orange box, yellow and scarlet boxes",
                     (1.00, 0.86, 0.42), (0.98, 0.62, 0.20), (0.90, 0.46, 0.12), [
                         band((0.65, 0.58, 0.12), (0.65, 0.64, 0.26), 3),
                         band((0.60, 0.10, 0.02), (0.65, 0.18, 0.04), 2)]),
    "Dark": scheme("a stormy night: near-black sky, slate box, muted boxes",
                   (0.04, 0.05, 0.09), (0.18, 0.20, 0.26), (0.12, 0.13, 0.18), [
                       band((0.16, 0.18, 0.26), (0.24, 0.26, 0.34), 3),
                       band((0.26, 0.10, 0.12), (0.32, 0.14, 0.16), 1),
                       band((0.10, 0.22, 0.16), (0.14, 0.28, 0.20), 1)]),
    "House": scheme("the house in a lightning flash: pale sky, bright box, vivid boxes",
                    (0.86, 0.90, 1.00), (0.80, 0.82, 0.92), (0.60, 0.62, 0.74), [
                        band((0.44, 0.48, 0.62), (0.54, 0.58, 0.65), 3),
                        band((0.62, 0.24, 0.28), (0.65, 0.32, 0.36), 1),
                        band((0.24, 0.56, 0.36), (0.32, 0.64, 0.44), 1)]),
}

def _floats(values):
    return " ".join("%.3f" % v for v in values)


def scheme_text(name, s):
    header = "Vorpex Box colour scheme %s: %s." % (name, s["mood"])
    assert not KEYWORDS & set(header.split()), "free text may not hold a reader keyword"
    lines = [header, "", "Backdrop " + _floats(s["backdrop"]),
             "BigBox1 " + _floats(s["tiles"][0]), "BigBox2 " + _floats(s["tiles"][1]), ""]
    for low, high, weight in s["ranges"]:
        lines.append("Min %s 1 Max %s 1 Weight %d" % (_floats(low), _floats(high), weight))
    return "\n".join(lines) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "game", "data", "Colors")
    os.makedirs(folder, exist_ok=True)
    for name, s in SCHEMES.items():
        with open(os.path.join(folder, name + ".csc"), "w") as f:
            f.write(scheme_text(name, s))
    print("%d schemes written" % len(SCHEMES))


if __name__ == "__main__":
    main()
