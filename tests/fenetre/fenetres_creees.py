#!/usr/bin/python3
# Compte les fenêtres sans cadre (override-redirect) de LARGEUR × HAUTEUR pixels
# que les clients créent sur le serveur X, d'ici à SIGTERM, et écrit alors ce
# compte dans FICHIER ; FICHIER.pret existe dès que le compte a commencé. Un
# glisser montre son image dans une telle fenêtre, à la taille de l'image.
# Usage : fenetres_creees.py FICHIER LARGEURxHAUTEUR
import signal
import sys

from Xlib import X, display, error

fichier = sys.argv[1]
largeur, hauteur = (int(n) for n in sys.argv[2].split("x"))
affichage = display.Display()
affichage.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
affichage.sync()
compte = 0


def finir(*_):
    with open(fichier, "w") as sortie:
        print(compte, file=sortie)
    sys.exit(0)


signal.signal(signal.SIGTERM, finir)
open(fichier + ".pret", "w").close()
try:
    while True:
        evenement = affichage.next_event()
        if (evenement.type == X.CreateNotify and evenement.override
                and (evenement.width, evenement.height) == (largeur, hauteur)):
            compte += 1
except error.ConnectionClosedError:  # le serveur arrêté avant nous : le test a déjà échoué
    sys.exit(1)
