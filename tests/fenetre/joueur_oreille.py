"""Joue une partie au clavier, à l'oreille : ne sait d'une ligne que ce qu'Orca
en a dit dans son journal (lignes « SPEECH OUTPUT: '…' »), garde les
combinaisons d'accord avec chaque réponse entendue et tape la première. La
partie gagnée, écoute la lecture des lignes et l'analyse de la partie.
Usage : joueur_oreille.py JOURNAL_ORCA FENETRE_DU_JEU"""
import itertools
import re
import subprocess
import sys
import time

COULEURS = ["grise", "rouge", "verte", "bleue", "violette", "orange"]
DIT = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\{| |$)")
# Orca ajoute le rôle d'une image et un point final à ce qu'il dit.
FIN = r"(?: image)?\.?"
MARQUE = r"(aucune bonne couleur|(?:(\d) pions? noirs?)?(?:, )?(?:(\d) pions? blancs?)?)"
# La lecture d'une ligne, dite après la partie : ce qui restait possible, la
# ligne contredite s'il y en a une, la moyenne laissée face au meilleur coup.
NOMBRE = r"\d[\d\u202f\u00a0 ]*"
LECTURE = (rf"Après cette ligne : ({NOMBRE}) combinaisons? encore possibles? ; (?:elle contredit la ligne \d+ ; )?"
           rf"en moyenne elle en laissait {NOMBRE},\d, le meilleur coup {NOMBRE},\d\.")


class Oreille:
    def __init__(self, chemin):
        self.chemin = chemin
        self.entendu = []  # tout ce qu'Orca a dit, dans l'ordre
        self.lu = 0

    def ecouter(self):
        with open(self.chemin, encoding="utf-8", errors="replace") as journal:
            journal.seek(self.lu)
            texte = journal.read()
        fin = texte.rfind("\n") + 1  # une ligne pas encore finie sera relue
        self.lu += len(texte[:fin].encode("utf-8", errors="replace"))
        for ligne in texte[:fin].splitlines():
            m = DIT.search(ligne)
            if m:
                self.entendu.append(m.group(1))

    def attendre(self, motif, depuis, delai=10.0):
        """La première phrase dite depuis l'indice « depuis » qui répond au motif."""
        fin = time.monotonic() + delai
        while True:
            self.ecouter()
            for i in range(depuis, len(self.entendu)):
                m = re.fullmatch(motif + FIN, self.entendu[i])
                if m:
                    return m
            if time.monotonic() > fin:
                dit = "\n  ".join(self.entendu[depuis:])
                sys.exit(f"pas entendu « {motif} » ; dit depuis :\n  {dit}")
            time.sleep(0.05)


def marque(joue, cachee):
    noirs = sum(a == b for a, b in zip(joue, cachee))
    communs = sum(min(joue.count(c), cachee.count(c)) for c in range(1, 7))
    return noirs, communs - noirs


def touche(nom):
    subprocess.run(["xdotool", "key", nom], check=True)


def main():
    oreille = Oreille(sys.argv[1])
    oreille.attendre(r"Ligne 1, alvéole 1 : vide", 0)  # le curseur au départ
    # A pendant la partie : l'analyse viendra après.
    depuis = len(oreille.entendu)
    touche("a")
    oreille.attendre(r"L'analyse de la partie s'ouvre une fois la partie finie", depuis)
    possibles = list(itertools.product(range(1, 7), repeat=5))
    jouees = []
    for ligne in range(1, 17):
        essai = possibles[0]
        for colonne, couleur in enumerate(essai, start=1):
            depuis = len(oreille.entendu)
            touche(str(couleur))
            oreille.attendre(rf"Ligne {ligne}, alvéole {colonne} : {COULEURS[couleur - 1]}", depuis)
        depuis = len(oreille.entendu)
        touche("Return")
        m = oreille.attendre(rf"Bravo !!! Gagné en (\d+) coups\.|Ligne {ligne} : {MARQUE}", depuis)
        if m.group(0).startswith("Bravo"):
            if int(m.group(1)) != ligne:
                sys.exit(f"gagné en {m.group(1)} coups, au lieu de {ligne}")
            break
        reponse = (0, 0) if m.group(2) == "aucune bonne couleur" else (int(m.group(3) or 0), int(m.group(4) or 0))
        possibles = [p for p in possibles if marque(essai, p) == reponse]
        jouees.append((essai, m.group(2), len(possibles)))
        print(f"ligne {ligne} : {essai} → {m.group(2)} ; {len(possibles)} possibles", flush=True)
        if not possibles:
            sys.exit("aucune combinaison ne s'accorde avec ce qu'Orca a dit")
    else:
        sys.exit("seize lignes sans gagner")

    # Chaque boule posée a été dite une fois, pas davantage.
    for numero, (essai, _, _) in enumerate(jouees, start=1):
        for colonne, couleur in enumerate(essai, start=1):
            phrase = f"Ligne {numero}, alvéole {colonne} : {COULEURS[couleur - 1]}"
            fois = sum(re.fullmatch(re.escape(phrase) + FIN, dit) is not None for dit in oreille.entendu)
            if fois != 1:
                sys.exit(f"« {phrase} » dite {fois} fois")

    # La boîte fermée, le focus revient au plateau (ce que ferait le gestionnaire
    # de fenêtres, absent sous Xvfb) : la ligne gagnante et sa lecture, puis Haut
    # relit celle d'avant, avec le nombre de combinaisons que le joueur a lui-même
    # gardées.
    touche("Return")
    time.sleep(0.3)
    depuis = len(oreille.entendu)
    subprocess.run(["xdotool", "windowfocus", "--sync", sys.argv[2]], check=True)
    oreille.attendre(rf"Ligne {ligne} : .* ; 5 pions noirs\. {LECTURE}", depuis)
    if jouees:
        essai, dit, nombre = jouees[-1]
        depuis = len(oreille.entendu)
        touche("Up")
        couleurs = ", ".join(COULEURS[c - 1] for c in essai)
        m = oreille.attendre(rf"Ligne {len(jouees)} : {couleurs} ; {re.escape(dit)}\. {LECTURE}", depuis)
        if int(re.sub(r"\D", "", m.group(1))) != nombre:
            sys.exit(f"Orca dit {m.group(1)} combinaisons après la ligne {len(jouees)}, le joueur en garde {nombre}")

    # A : la fenêtre d'analyse et son bilan ; dans le tableau, une case se dit
    # avec son en-tête (la première flèche lit la ligne entière).
    depuis = len(oreille.entendu)
    touche("a")
    oreille.attendre(rf"Analyse de la partie \S+ Gagné en {ligne} lignes? ; l'indice seul l'aurait trouvée en \d\.", depuis)
    couleurs, premiere = (jouees[0][0], jouees[0][1]) if jouees else (essai, "5 pions noirs")
    depuis = len(oreille.entendu)
    touche("Right")
    oreille.attendre(rf"(?:Couleurs .+ )?{', '.join(COULEURS[c - 1] for c in couleurs)}", depuis)
    depuis = len(oreille.entendu)
    touche("Right")
    oreille.attendre(rf"Réponse .+ {re.escape(premiere)}", depuis)
    touche("Escape")
    fin = time.monotonic() + 5
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Analyse de la partie$"],
                         capture_output=True).returncode == 0:
        if time.monotonic() > fin:
            sys.exit("Échap n'a pas fermé l'analyse")
        time.sleep(0.05)
    print(f"Gagné à l'oreille en {ligne} coups.")


main()
