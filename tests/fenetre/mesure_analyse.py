"""Compare le graphique de l'analyse, sur une capture de la vraie fenêtre, à son
tableau lu par AT-SPI comme le lirait un lecteur d'écran : une barre par ligne,
de la hauteur que donne l'échelle logarithmique de 7 776 à 1, dans l'ordre des
nombres du tableau ; les lignes contredites d'une autre couleur ; des bords
nets (aucune couleur mêlée autour d'une barre).
Usage : mesure_analyse.py CAPTURE_DE_LA_FENETRE.ppm"""
import math
import re
import sys

import pyatspi

FOND = (12, 88, 12)
GRILLE = (52, 118, 52)
BARRE = (221, 235, 208)
CONTREDITE = (255, 171, 64)
MEILLEUR = (255, 214, 0)
EN_TETES = ["Ligne", "Couleurs", "Réponse", "Possibles après", "Moyenne laissée", "Meilleur coup", "Contredit",
            "Aide"]


def trouver(racine, role):
    if racine.getRole() == role:
        return racine
    for enfant in racine:
        if enfant is not None:
            trouve = trouver(enfant, role)
            if trouve is not None:
                return trouve
    return None


def tableau():
    """Les lignes du tableau : (possibles après, contredite ?). Les en-têtes sont
    la description des colonnes ; chaque case dit sa colonne puis sa valeur
    (« Contredit : aucune » pour la case vide), et ne renvoie à aucun en-tête,
    qu'un lecteur d'écran redirait."""
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "quelorin":
            table = trouver(application, pyatspi.ROLE_TABLE)
            if table is None:
                continue
            t = table.queryTable()
            en_tetes = [t.getColumnDescription(c) for c in range(t.nColumns)]
            if en_tetes != EN_TETES:
                sys.exit(f"en-têtes lus : {en_tetes}")
            if any(t.getColumnHeader(c) is not None for c in range(t.nColumns)):
                sys.exit("une case renvoie à son en-tête : la colonne se dirait deux fois")
            lignes = []
            for r in range(t.nRows):
                possibles = re.fullmatch(r"Possibles après : (\d+)", t.getAccessibleAt(r, 3).name)
                contredit = re.fullmatch(r"Contredit : (aucune|\d+)", t.getAccessibleAt(r, 6).name)
                if possibles is None or contredit is None:
                    sys.exit(f"ligne {r + 1} lue : {t.getAccessibleAt(r, 3).name} / {t.getAccessibleAt(r, 6).name}")
                lignes.append((int(possibles.group(1)), contredit.group(1) != "aucune"))
            return lignes
    sys.exit("aucun tableau d'analyse sur le bus d'accessibilité")


def lire_ppm(chemin):
    with open(chemin, "rb") as f:
        donnees = f.read()
    morceaux = donnees.split(maxsplit=4)
    if morceaux[0] != b"P6" or morceaux[3] != b"255":
        sys.exit("capture : PPM binaire à 8 bits attendu")
    largeur, hauteur = int(morceaux[1]), int(morceaux[2])
    pixels = morceaux[4]
    return largeur, hauteur, lambda x, y: tuple(pixels[3 * (y * largeur + x):3 * (y * largeur + x) + 3])


def barres(chemin):
    """Les barres, de gauche à droite : (hauteur, couleur)."""
    largeur, hauteur, pixel = lire_ppm(chemin)
    # Le graphique : la partie de la fenêtre au fond vert du plateau.
    verts = [(x, y) for y in range(0, hauteur, 4) for x in range(0, largeur, 4) if pixel(x, y) == FOND]
    if not verts:
        sys.exit("pas de graphique sur la capture")
    gauche, droite = min(x for x, _ in verts), max(x for x, _ in verts)
    haut, bas = min(y for _, y in verts), max(y for _, y in verts)
    # La ligne de base : la plus basse où se trouve une couleur de barre.
    base = max((y for y in range(haut, bas + 1) for x in range(gauche, droite + 1, 2)
                if pixel(x, y) in (BARRE, CONTREDITE)), default=None)
    if base is None:
        sys.exit("aucune barre sur la capture")
    vues = []
    x = gauche
    while x <= droite:
        couleur = pixel(x, base)
        if couleur not in (BARRE, CONTREDITE):
            x += 1
            continue
        debut = x
        while x < largeur and pixel(x, base) == couleur:
            x += 1
        hauteurs = set()
        for colonne in range(debut, x):
            y = base
            while y >= 0 and pixel(colonne, y) == couleur:
                y -= 1
            hauteurs.add(base - y)
        # Bords nets : une seule hauteur pour toute la barre, et autour d'elle
        # rien que le fond, la grille ou la marque du meilleur coup.
        if len(hauteurs) != 1:
            sys.exit(f"barre en x = {debut} : hauteurs {sorted(hauteurs)}, bord flou")
        h = hauteurs.pop()
        for y in range(base - h + 1, base + 1):
            for voisin in (pixel(debut - 1, y), pixel(x, y)):
                if voisin not in (FOND, GRILLE, MEILLEUR):
                    sys.exit(f"barre en x = {debut} : couleur {voisin} à son bord, y = {y}")
        vues.append((h, couleur))
    return vues


def main():
    lignes = tableau()
    vues = barres(sys.argv[1])
    if len(vues) != len(lignes):
        sys.exit(f"{len(vues)} barres pour {len(lignes)} lignes : {vues}")
    # La hauteur du tracé, tirée de la barre la plus haute.
    nombre_maxi, _ = max(lignes)
    h_maxi = max(h for h, _ in vues)
    trace = h_maxi / (math.log(nombre_maxi) / math.log(7776))
    tolerance = max(2, round(trace / 100))
    for i, ((nombre, contredite), (h, couleur)) in enumerate(zip(lignes, vues), start=1):
        attendue = math.log(nombre) / math.log(7776) * trace
        if nombre > 1 and abs(h - attendue) > tolerance:
            sys.exit(f"ligne {i} : {nombre} possibles, barre de {h} pixels au lieu de {attendue:.1f}")
        if nombre == 1 and h > 3 * tolerance:
            sys.exit(f"ligne {i} : 1 possible, barre de {h} pixels")
        if (couleur == CONTREDITE) != contredite:
            sys.exit(f"ligne {i} : {'contredite' if contredite else 'pas contredite'}, barre de couleur {couleur}")
    for i in range(len(lignes)):
        for j in range(i + 1, len(lignes)):
            (ni, _), (nj, _) = lignes[i], lignes[j]
            hi, hj = vues[i][0], vues[j][0]
            if (ni > nj and hi <= hj) or (ni == nj and hi != hj):
                sys.exit(f"lignes {i + 1} et {j + 1} : {ni} et {nj} possibles, barres de {hi} et {hj} pixels")
    print(f"{len(vues)} barres dans l'ordre du tableau : " + ", ".join(f"{n} → {h} px" for (n, _), (h, _) in zip(lignes, vues)))


main()
