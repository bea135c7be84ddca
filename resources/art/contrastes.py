#!/usr/bin/env python3
"""Le Quelorin : écart de couleur entre les six boules, vision normale et daltonismes.

Lit les PNG rendus (resources/images/boule-*.png, 1x et @2x), prend pour chaque
boule sa couleur représentative (pixel central, et moyenne des pixels opaques),
simule protanopie, deutéranopie et tritanopie, puis calcule le plus petit écart
CIELAB entre deux boules (ΔE76, et ΔE2000 pour information).

Simulations :
  - Machado, Oliveira et Fernandes (2009), sévérité 1.0, en RGB linéaire ;
  - les mêmes matrices appliquées directement aux valeurs sRGB (variante courante) ;
  - Brettel, Viénot et Mollon (1997), deux demi-plans en LMS (matrices
    précalculées en RGB linéaire, blanc RGB comme neutre).

Usage : contrastes.py [--seuil 15]   (code de sortie 1 si un ΔE76 passe sous le seuil)
Sans dépendance : le décodage PNG est fait ici avec zlib.
"""
import itertools
import math
import os
import struct
import sys
import zlib

ORDRE = ["grise", "bleue", "violette", "rouge", "verte", "orange"]

MACHADO = {
    "protanopie": [[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deutéranopie": [[0.367322, 0.860646, -0.227968],
                     [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopie": [[1.255528, -0.076749, -0.178779],
                   [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}

# (matrice du demi-plan 1, matrice du demi-plan 2, normale du plan de séparation)
BRETTEL = {
    "protanopie": ([0.14980, 1.19548, -0.34528, 0.10764, 0.84864, 0.04372, 0.00384, -0.00540, 1.00156],
                   [0.14570, 1.16172, -0.30742, 0.10816, 0.85291, 0.03892, 0.00386, -0.00524, 1.00139],
                   [0.00048, 0.00393, -0.00441]),
    "deutéranopie": ([0.36477, 0.86381, -0.22858, 0.26294, 0.64245, 0.09462, -0.02006, 0.02728, 0.99278],
                     [0.37298, 0.88166, -0.25464, 0.25954, 0.63506, 0.10540, -0.01980, 0.02784, 0.99196],
                     [-0.00281, -0.00611, 0.00892]),
    "tritanopie": ([1.01277, 0.13548, -0.14826, -0.01243, 0.86812, 0.14431, 0.07589, 0.80500, 0.11911],
                   [0.93678, 0.18979, -0.12657, 0.06154, 0.81526, 0.12320, -0.37562, 1.12767, 0.24796],
                   [0.03901, -0.02788, -0.01113]),
}


def lire_png(chemin):
    """Renvoie (largeur, hauteur, pixels RGBA) d'un PNG 8 bits RGBA ou RGB non entrelacé."""
    with open(chemin, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(chemin + " n'est pas un PNG")
    pos, idat = 8, b""
    while pos < len(data):
        n, genre = struct.unpack(">I4s", data[pos:pos + 8])
        bloc = data[pos + 8:pos + 8 + n]
        if genre == b"IHDR":
            w, h, prof, typ, _, _, entrelace = struct.unpack(">IIBBBBB", bloc)
        elif genre == b"IDAT":
            idat += bloc
        pos += 12 + n
    if prof != 8 or typ not in (2, 6) or entrelace:
        raise ValueError(chemin + " : format PNG non géré")
    bpp = 4 if typ == 6 else 3
    brut = zlib.decompress(idat)
    ligne = w * bpp
    prec = bytearray(ligne)
    px = []
    for y in range(h):
        filtre = brut[y * (ligne + 1)]
        cur = bytearray(brut[y * (ligne + 1) + 1:(y + 1) * (ligne + 1)])
        for i in range(ligne):
            a = cur[i - bpp] if i >= bpp else 0
            b = prec[i]
            c = prec[i - bpp] if i >= bpp else 0
            if filtre == 1:
                cur[i] = (cur[i] + a) & 255
            elif filtre == 2:
                cur[i] = (cur[i] + b) & 255
            elif filtre == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif filtre == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(w):
            q = cur[x * bpp:(x + 1) * bpp]
            px.append(tuple(q) if bpp == 4 else tuple(q) + (255,))
        prec = cur
    return w, h, px


def lin(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def enc(v):
    v = min(1.0, max(0.0, v))
    return 255 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055)


def mul(m, v):
    return [sum(m[i][j] * v[j] for j in range(3)) for i in range(3)]


def machado(rgb, genre):
    return [enc(x) for x in mul(MACHADO[genre], [lin(c) for c in rgb])]


def machado_srgb(rgb, genre):
    return [min(255.0, max(0.0, x)) for x in mul(MACHADO[genre], list(rgb))]


def brettel(rgb, genre):
    m1, m2, n = BRETTEL[genre]
    l = [lin(c) for c in rgb]
    m = m1 if sum(a * b for a, b in zip(l, n)) >= 0 else m2
    return [enc(x) for x in mul([m[0:3], m[3:6], m[6:9]], l)]


def lab(rgb):
    r, g, b = [lin(c) for c in rgb]
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def de76(c1, c2):
    return math.dist(lab(c1), lab(c2))


def de2000(c1, c2):
    L1, a1, b1 = lab(c1)
    L2, a2, b2 = lab(c2)
    cb = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(cb ** 7 / (cb ** 7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1 = math.degrees(math.atan2(b1, a1p)) % 360
    h2 = math.degrees(math.atan2(b2, a2p)) % 360
    dl, dc = L2 - L1, c2p - c1p
    dh = 0.0
    if c1p * c2p:
        dh = h2 - h1
        dh -= 360 if dh > 180 else (-360 if dh < -180 else 0)
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    lb, cbp = (L1 + L2) / 2, (c1p + c2p) / 2
    if not c1p * c2p:
        hb = h1 + h2
    elif abs(h1 - h2) <= 180:
        hb = (h1 + h2) / 2
    else:
        hb = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hb - 30)) + 0.24 * math.cos(math.radians(2 * hb))
         + 0.32 * math.cos(math.radians(3 * hb + 6)) - 0.20 * math.cos(math.radians(4 * hb - 63)))
    dt = 30 * math.exp(-((hb - 275) / 25) ** 2)
    rc = 2 * math.sqrt(cbp ** 7 / (cbp ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lb - 50) ** 2 / math.sqrt(20 + (lb - 50) ** 2)
    sc, sh = 1 + 0.045 * cbp, 1 + 0.015 * cbp * t
    rt = -math.sin(math.radians(2 * dt)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def couleurs(chemin):
    w, h, px = lire_png(chemin)
    opaques = [p for p in px if p[3] == 255]
    moyenne = tuple(sum(p[i] for p in opaques) / len(opaques) for i in range(3))
    centre = px[(h // 2) * w + w // 2][:3]
    return {"centre": centre, "moyenne": moyenne}


def main():
    seuil = 15.0
    if "--seuil" in sys.argv:
        seuil = float(sys.argv[sys.argv.index("--seuil") + 1])
    images = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")
    simulations = [("normale", lambda c: list(c))]
    for genre in MACHADO:
        simulations.append(("Machado " + genre, lambda c, g=genre: machado(c, g)))
        simulations.append(("Machado sRGB " + genre, lambda c, g=genre: machado_srgb(c, g)))
        simulations.append(("Brettel " + genre, lambda c, g=genre: brettel(c, g)))
    pire = math.inf
    for suffixe in ("", "@2x"):
        mesures = {n: couleurs(os.path.join(images, "boule-%s%s.png" % (n, suffixe))) for n in ORDRE}
        for methode in ("centre", "moyenne"):
            cols = [mesures[n][methode] for n in ORDRE]
            print("== boule-*%s.png, %s : %s" % (suffixe, methode, " ".join(
                "%s=#%02x%02x%02x" % ((n,) + tuple(round(v) for v in c)) for n, c in zip(ORDRE, cols))))
            for nom, sim in simulations:
                vus = [sim(c) for c in cols]
                paires = list(itertools.combinations(range(6), 2))
                d76 = min((de76(vus[i], vus[j]), ORDRE[i], ORDRE[j]) for i, j in paires)
                d00 = min((de2000(vus[i], vus[j]), ORDRE[i], ORDRE[j]) for i, j in paires)
                pire = min(pire, d76[0])
                print("  %-26s ΔE76 min %5.1f (%s/%s)   ΔE2000 min %5.1f (%s/%s)" % ((nom,) + d76 + d00))
    print("plus petit ΔE76 : %.1f (seuil %.1f)" % (pire, seuil))
    return 0 if pire >= seuil else 1


if __name__ == "__main__":
    sys.exit(main())
