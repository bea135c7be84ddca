#!/usr/bin/python3
# Une rafale de touches par XTEST, envoyée d'un seul tenant : le serveur les
# livre toutes à la fenêtre qui a le clavier avant que le jeu n'ait pu répondre
# à la première (xdotool, lui, attend le serveur entre deux touches).
# Usage : rafale.py TOUCHE…
#   TOUCHE : un nom de touche X (Return, 1, F1…) ou un code physique (#10),
#   précédé de modificateurs (ctrl+, shift+, altgr+), suivi de *N pour N fois ;
#   ou boutonB, le bouton B de la souris (3 : le droit) enfoncé puis lâché là
#   où est le pointeur.
import sys

from Xlib import XK, X, display
from Xlib.ext import xtest

MODIFICATEURS = {"ctrl": "Control_L", "shift": "Shift_L", "altgr": "ISO_Level3_Shift"}
XK.load_keysym_group("xkb")  # ISO_Level3_Shift

affichage = display.Display()


def code(nom):
    if nom.startswith("#"):
        return int(nom[1:])
    c = affichage.keysym_to_keycode(XK.string_to_keysym(nom))
    if not c:
        sys.exit(f"rafale.py : pas de touche « {nom} » sur cette disposition")
    return c


evenements = []
for mot in sys.argv[1:]:
    mot, _, fois = mot.partition("*")
    *modificateurs, touche = mot.split("+")
    tenus = [code(MODIFICATEURS[m]) for m in modificateurs]
    if touche.startswith("bouton") and touche[6:].isdigit():
        appui, lacher, frappee = X.ButtonPress, X.ButtonRelease, int(touche[6:])
    else:
        appui, lacher, frappee = X.KeyPress, X.KeyRelease, code(touche)
    for _ in range(int(fois or 1)):
        evenements += [(X.KeyPress, c) for c in tenus]
        evenements += [(appui, frappee), (lacher, frappee)]
        evenements += [(X.KeyRelease, c) for c in reversed(tenus)]
for genre, c in evenements:
    xtest.fake_input(affichage, genre, c)
affichage.sync()
