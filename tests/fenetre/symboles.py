"""Les chiffres des boules, jugés sur des captures de la vraie fenêtre.

Mène une partie au clavier et à la souris (xdotool), capture l'écran (import)
et mesure, en niveaux de gris (0,299 R + 0,587 G + 0,114 B), l'écart moyen
pixel à pixel entre deux boules de la palette sur leur disque intérieur
(16 × 16 pixels logiques autour du centre). Sans chiffres, deux paires se
confondent presque ; avec, chaque paire doit différer d'au moins 12 niveaux.
Vérifie aussi que S bascule pendant un glisser, et que les boules posées et la
combinaison révélée portent le chiffre de leur couleur.
Usage : symboles.py ECHELLE GAUCHE HAUT FENETRE LARGEUR_ECRAN HAUTEUR_ECRAN [DOSSIER]
(l'écran d'un échec est gardé dans DOSSIER/quelorin-echec-symboles.png)"""
import itertools
import math
import subprocess
import sys
import time

COULEURS = ["grise", "rouge", "verte", "bleue", "violette", "orange"]
SEUIL = 12.0
FOND = (12, 88, 12)  # le vert du plateau

echelle, gauche, haut, fenetre, largeur, hauteur = (int(a) for a in sys.argv[1:7])


def fr(nombre):
    """Le nombre à une décimale, à la française comme dans la documentation : « 1,7 », « 100 »."""
    return f"{nombre:.0f}" if nombre == int(nombre) else f"{nombre:.1f}".replace(".", ",")


def echec(texte):
    dossier = sys.argv[7] if len(sys.argv) > 7 else "/tmp"
    subprocess.run(["import", "-window", "root", f"{dossier}/quelorin-echec-symboles.png"])
    sys.exit(f"ÉCHEC ({echelle * 100} %) : {texte} (écran : {dossier}/quelorin-echec-symboles.png)")


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def ecran(x, y):
    """Point de l'écran d'un point logique de la fenêtre."""
    return gauche + x * echelle, haut + y * echelle


def capturer():
    brut = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    if len(brut) != largeur * hauteur * 3:
        echec(f"capture de {len(brut)} octets")
    return brut


def carre(capture, x, y):
    """Les pixels (r, g, b) du carré de 30 × 30 pixels logiques en (x, y) de la fenêtre."""
    return carre_ecran(capture, *ecran(x, y))


def carre_ecran(capture, x0, y0):
    cote = 30 * echelle
    return [tuple(capture[3 * ((y0 + j) * largeur + x0 + i):3 * ((y0 + j) * largeur + x0 + i) + 3])
            for j in range(cote) for i in range(cote)]


def boule(capture, k):  # k = 1 (grise) … 6 (orange)
    return carre(capture, 40 + 48 * (k - 1), 664)


def alveole(capture, ligne, colonne):
    return carre(capture, 15 + 35 * colonne, 10 + 35 * ligne)


def interieur(pixels):
    """Les pixels du disque intérieur, à 8 pixels logiques du centre au plus : ni
    l'anneau du curseur ni le liseré de la boule n'y entrent."""
    cote = 30 * echelle
    return [p for n, p in enumerate(pixels)
            if math.hypot(n % cote + 0.5 - cote / 2, n // cote + 0.5 - cote / 2) <= 8 * echelle]


def disque(pixels):
    """Niveaux de gris du disque intérieur."""
    return [0.299 * r + 0.587 * g + 0.114 * b for r, g, b in interieur(pixels)]


def ecarts(capture):
    gris = [disque(boule(capture, k)) for k in range(1, 7)]
    return {(a, b): sum(abs(p - q) for p, q in zip(gris[a], gris[b])) / len(gris[a])
            for a, b in itertools.combinations(range(6), 2)}


def attendre(condition, texte, delai=5.0):
    fin = time.monotonic() + delai
    while True:
        capture = capturer()
        if condition(capture):
            return capture
        if time.monotonic() > fin:
            echec(texte)
        time.sleep(0.05)


def fenetres(motif):
    """Les fenêtres visibles dont le titre suit le motif."""
    trouvees = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", motif], capture_output=True, text=True)
    return trouvees.stdout.split()


def attendre_fenetre(motif, texte):
    fin = time.monotonic() + 10
    while not fenetres(motif):
        if time.monotonic() > fin:
            echec(texte)
        time.sleep(0.05)
    return fenetres(motif)[0]


def palette(capture):
    return [boule(capture, k) for k in range(1, 7)]


def couleur_montree(pixels, reference):
    """La boule de la palette de « reference » que ces pixels montrent, ou 0."""
    return next((k for k in range(1, 7) if interieur(boule(reference, k)) == interieur(pixels)), 0)


def main():
    xdotool("windowfocus", "--sync", fenetre)
    sans = capturer()
    avant = ecarts(sans)

    # Un glisser de la boule rouge vers l'alvéole 1 de la ligne 1 ; S au milieu du chemin.
    depart, arrivee = ecran(40 + 48 + 15, 679), ecran(15 + 15, 10 + 15)
    xdotool("mousemove", *depart, "mousedown", 1)
    time.sleep(0.2)
    for i in range(1, 11):
        xdotool("mousemove", depart[0] + (arrivee[0] - depart[0]) * i // 20, depart[1] + (arrivee[1] - depart[1]) * i // 20)
        time.sleep(0.02)
    xdotool("key", "s")
    pendant = attendre(lambda c: palette(c) != palette(sans), "S pendant le glisser n'a pas changé la palette")
    # La boule tenue, saisie en son centre, a le curseur en son centre ; elle prend son chiffre.
    sous_le_curseur = (depart[0] + (arrivee[0] - depart[0]) // 2 - 15 * echelle,
                       depart[1] + (arrivee[1] - depart[1]) // 2 - 15 * echelle)
    tenue = lambda c: any(couleur_montree(carre_ecran(c, sous_le_curseur[0] + dx, sous_le_curseur[1] + dy), c) == 2
                          for dx in range(-3, 4) for dy in range(-3, 4))  # à l'arrondi près, à 200 %
    attendre(tenue, "la boule tenue pendant le glisser n'a pas pris son chiffre")
    for i in range(11, 21):
        xdotool("mousemove", depart[0] + (arrivee[0] - depart[0]) * i // 20, depart[1] + (arrivee[1] - depart[1]) * i // 20)
        time.sleep(0.02)
    time.sleep(0.2)
    xdotool("mouseup", 1)
    avec = attendre(lambda c: couleur_montree(alveole(c, 0, 0), c) == 2,
                    "la boule rouge déposée après S ne porte pas le chiffre de la palette")
    if palette(avec) != palette(pendant):
        echec("la palette a encore changé après le dépôt")
    for k in range(1, 7):
        if boule(avec, k) == boule(sans, k):
            echec(f"la boule {COULEURS[k - 1]} de la palette n'a pas changé avec S")

    apres = ecarts(avec)
    print(f"Écart moyen en niveaux de gris sur le disque intérieur, à {fr(echelle * 100)} % :")
    for (a, b), ecart in sorted(apres.items(), key=lambda e: e[1]):
        print(f"  {COULEURS[a]:>8} / {COULEURS[b]:<8} sans chiffres {fr(avant[(a, b)]):>5}   avec {fr(ecart):>5}")
    faibles = [f"{COULEURS[a]} et {COULEURS[b]} ({fr(e)})" for (a, b), e in apres.items() if e < SEUIL]
    if faibles:
        echec("trop proches en gris avec les chiffres : " + ", ".join(faibles))

    # S de nouveau : tout redevient comme avant, la boule posée comprise.
    xdotool("key", "s")
    attendre(lambda c: palette(c) == palette(sans) and alveole(c, 0, 0) == boule(sans, 2),
             "un second S n'a pas rendu les boules sans chiffre")

    # Une partie de 6 lignes perdue (ou gagnée, par chance), puis S : les boules
    # posées et la combinaison révélée portent leur chiffre.
    xdotool("key", "F1")
    aide = attendre_fenetre("^Aide$", "la fenêtre « Aide » n'est pas venue")
    xdotool("windowfocus", "--sync", aide)
    xdotool("key", "Tab", "ctrl+a")
    xdotool("type", "6")
    xdotool("key", "Return")
    attendre(lambda c: not fenetres("^Aide$") and all(p == FOND for p in alveole(c, 6, 0)),
             "l'aide validée n'a pas fait un plateau de 6 lignes")
    xdotool("windowfocus", "--sync", fenetre)
    lignes = ["12345", "23456", "34561", "45612", "56123", "61234"]
    for numero, ligne in enumerate(lignes):
        for touche in ligne:
            xdotool("key", touche)
        xdotool("key", "Return")
        # Les pions de la ligne (ou la boîte, si elle gagne), avant la ligne suivante.
        attendre(lambda c: fenetres("^quelorin$") or any(p != FOND for p in carre(c, 200, 13 + 35 * numero)),
                 f"la ligne {numero + 1} n'a pas reçu de réponse")
        if fenetres("^quelorin$"):
            break
    boite = attendre_fenetre("^quelorin$", "la boîte de fin de partie n'est pas venue")
    xdotool("windowfocus", "--sync", boite)
    xdotool("key", "Return")
    attendre(lambda c: not fenetres("^quelorin$"), "la boîte de fin de partie ne s'est pas fermée")
    xdotool("windowfocus", "--sync", fenetre)
    xdotool("key", "s")
    fin = attendre(lambda c: palette(c) == palette(avec), "S après la partie n'a pas remis les chiffres")
    revelees = [couleur_montree(alveole(fin, 6, c), fin) for c in range(5)]
    gagnee = all(p == FOND for p in alveole(fin, 6, 0))  # rien sous la dernière ligne
    if gagnee:
        print("Partie gagnée par chance : ni combinaison révélée, ni lignes après la gagnante à juger")
        lignes = lignes[:1]
    elif not all(revelees):
        echec(f"la combinaison révélée ne porte pas les chiffres de la palette : {revelees}")
    else:
        print(f"Combinaison révélée, chiffrée : {' '.join(map(str, revelees))}")
    for ligne, jouee in enumerate(lignes):
        for colonne, touche in enumerate(jouee):
            vue = couleur_montree(alveole(fin, ligne, colonne), fin)
            if vue != int(touche):
                echec(f"ligne {ligne + 1}, alvéole {colonne + 1} : boule {vue} au lieu de {touche} chiffrée")
    print(f"Symboles à {fr(echelle * 100)} % : palette, glisser, boules posées et révélées.")


main()
