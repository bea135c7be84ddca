#!/usr/bin/python3
# Un double-clic par XTEST, au pas d'une main (bouton tenu 40 ms, 80 ms au moins
# entre les deux), qui laisse finir le glisser que lance le premier appui sur
# une boule : tant qu'il dure, il tient la souris, et un second appui reçu là
# se perd dans l'image du glisser. Sa fin se voit à l'écran : cette image, une
# fenêtre hors gestionnaire de fenêtres, est montrée puis retirée. Si le jeu
# met trop longtemps à la retirer pour qu'un double-clic reste possible (0,4 s
# entre les deux appuis, pour Qt), la main recommence, trois fois au plus.
# Usage : double_clic.py BOUTON X Y
import select
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest

TENU = 0.04
ENTRE_DEUX = 0.08
# Sans image montrée dans ce délai après le premier appui, pas de glisser : le
# second appui part au pas ordinaire.
SANS_GLISSER = 0.3
# Au-delà, depuis le premier appui, Qt ne verrait plus un double-clic.
TROP_TARD = 0.35
FIN_DU_GLISSER = 10.0
INTERVALLE = 0.4

bouton, x, y = (int(a) for a in sys.argv[1:4])
affichage = display.Display()
racine = affichage.screen().root
racine.change_attributes(event_mask=X.SubstructureNotifyMask)
xtest.fake_input(affichage, X.MotionNotify, root=racine.id, x=x, y=y)
affichage.sync()


def clic():
    xtest.fake_input(affichage, X.ButtonPress, bouton)
    affichage.sync()
    time.sleep(TENU)
    xtest.fake_input(affichage, X.ButtonRelease, bouton)
    affichage.sync()


def fin_du_glisser(debut):
    """Attend que l'image du glisser lancé à « debut » soit retirée ; l'instant de
    sa fin, ou None s'il n'y a pas eu de glisser."""
    images = set()
    while True:
        while affichage.pending_events():
            ev = affichage.next_event()
            if ev.type == X.MapNotify and ev.override:
                images.add(ev.window.id)
            elif ev.type in (X.UnmapNotify, X.DestroyNotify) and ev.window.id in images:
                return time.monotonic()
        reste = debut + (FIN_DU_GLISSER if images else SANS_GLISSER) - time.monotonic()
        if reste <= 0:
            if images:
                sys.exit("double_clic.py : le glisser du premier appui ne finit pas")
            return None
        select.select([affichage.fileno()], [], [], reste)


for _ in range(3):
    debut = time.monotonic()
    clic()
    fin = fin_du_glisser(debut)
    if fin is not None and fin - debut > TROP_TARD:
        time.sleep(INTERVALLE)  # que le prochain appui ne compte pas pour le second
        continue
    time.sleep(max(0.0, debut + TENU + ENTRE_DEUX - time.monotonic()))
    clic()
    sys.exit(0)
sys.exit("double_clic.py : trois fois, le glisser du premier appui a duré plus que le temps d'un double-clic")
