"""Joue au clavier, à l'oreille : ne sait du jeu que ce qu'Orca en a dit dans
son journal (lignes « SPEECH OUTPUT: '…' »). Gagne une partie en gardant les
combinaisons d'accord avec chaque réponse entendue ; puis, dans l'aide, fait
refuser un nombre de lignes, choisit 6 lignes et perd : la combinaison cachée
doit s'entendre avec la boîte de défaite, avant qu'elle ne se ferme, et le
numéro de la partie après elle. Ce numéro, entendu dans « Rejouer une partie »
(Ctrl+R) après un numéro refusé, rejoue la partie : la combinaison entendue la
gagne en une ligne. La partie gagnée, écoute aussi la lecture des lignes et
l'analyse de la partie, son numéro et le bilan de la session.
Chaque chose se dit une fois et à son heure : les touches une fois par plateau
neuf, le menu refermé sans rien ne redit que le curseur, une touche refusée après
la partie dit d'abord pourquoi, une case du tableau dit sa colonne ; et aucun
nombre ne s'entend coupé (ni espace fine, ni marque d'Orca entre deux chiffres
de ce qu'il envoie à la voix). Dans la partie perdue, les conseils (C) : fermés,
rien de plus ne se dit ; ouverts, chaque Ok dit après sa réponse ce qui reste
possible et les alvéoles sûres, que le joueur compte lui-même, et la ligne
complétée qui en contredit une le dit une fois ; la fenêtre des conseils, prise
en main, se lit.
Usage : joueur_oreille.py JOURNAL_ORCA FENETRE_DU_JEU gagnee|perdue
(la partie gagnée et l'analyse, ou le menu, le nombre de lignes refusé et la défaite)"""
import itertools
import re
import subprocess
import sys
import time

COULEURS = ["grise", "rouge", "verte", "bleue", "violette", "orange"]
# Un écho de texte tapé se note '…'[{…}], le reste '…'{…} ; l'écho d'une touche
# (« échap », « 1 ») finit par une espace.
DIT = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\[?\{| |$)")
# Ce qu'Orca envoie à la voix, en SSML : il marque le début de chaque mot.
ENVOYE = re.compile(r"SPEECH DISPATCHER: Speaking '(.*)'")
# Une marque entre deux chiffres : la voix y coupe le nombre en deux.
NOMBRE_COUPE = re.compile(r"\d[\s\u00a0\u202f]*<mark[^>]*/>[\s\u00a0\u202f]*\d")
# Orca ajoute le rôle d'une image et un point final à ce qu'il dit.
FIN = r"(?: image)?\.?"
MARQUE = r"(?P<marque>aucune bonne couleur|(?:(?P<noirs>\d) pions? noirs?)?(?:, )?(?:(?P<blancs>\d) pions? blancs?)?)"
COULEUR = "(" + "|".join(COULEURS) + ")"
TOUCHES = (r"Touches : 1 à 6 pour les couleurs, flèches pour le curseur, Entrée pour valider, "
           r"H pour un indice, F1 pour l'aide, Maj\+F10 pour le menu")
# La lecture d'une ligne, dite après la partie : ce qui restait possible, la
# ligne contredite s'il y en a une, la moyenne laissée face au meilleur coup.
NOMBRE = r"\d[\d\u202f\u00a0 ]*"
LECTURE = (rf"Après cette ligne : ({NOMBRE}) combinaisons? encore possibles? ; (?:elle contredit la ligne \d+ ; )?"
           rf"en moyenne elle en laissait {NOMBRE},\d, le meilleur coup {NOMBRE},\d\.")


class Oreille:
    def __init__(self, chemin):
        self.chemin = chemin
        self.entendu = []  # tout ce qu'Orca a dit, dans l'ordre
        self.envoye = []   # ce qu'il en a envoyé à la voix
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
            m = ENVOYE.search(ligne)
            if m:
                self.envoye.append(m.group(1))

    def entendre(self, motif, depuis, delai):
        """La première phrase dite depuis l'indice « depuis » qui répond au motif,
        ou None au bout du délai ; self.vu est ensuite l'indice qui la suit."""
        fin = time.monotonic() + delai
        while True:
            self.ecouter()
            for i in range(depuis, len(self.entendu)):
                m = re.fullmatch(motif + FIN, self.entendu[i])
                if m:
                    self.vu = i + 1
                    return m
            if time.monotonic() > fin:
                return None
            time.sleep(0.05)

    def attendre(self, motif, depuis, delai=10.0):
        m = self.entendre(motif, depuis, delai)
        if m is None:
            dit = "\n  ".join(self.entendu[depuis:])
            sys.exit(f"pas entendu « {motif} » ; dit depuis :\n  {dit}")
        return m

    def phrases(self, depuis):
        """Ce qu'Orca a dit depuis l'indice « depuis », hors échos des touches."""
        self.ecouter()
        return [dit for dit in self.entendu[depuis:] if not dit.endswith(" ")]

    def d_abord(self, motif, depuis, delai=10.0):
        """La première phrase dite depuis « depuis », hors échos, doit suivre le
        motif : rien d'autre ne la précède."""
        fin = time.monotonic() + delai
        while not self.phrases(depuis):
            if time.monotonic() > fin:
                sys.exit(f"rien entendu, « {motif} » attendu")
            time.sleep(0.05)
        premiere = self.phrases(depuis)[0]
        if not re.fullmatch(motif + FIN, premiere):
            sys.exit(f"entendu d'abord « {premiere} », au lieu de « {motif} »")
        self.vu = self.entendu.index(premiere, depuis) + 1

    def seulement(self, motifs, depuis, calme=0.6):
        """Depuis « depuis », hors échos, Orca dit ces phrases, dans l'ordre, une
        fois chacune, et rien d'autre pendant « calme » secondes après."""
        fin = time.monotonic() + 10
        while len(self.phrases(depuis)) < len(motifs) and time.monotonic() < fin:
            time.sleep(0.05)
        time.sleep(calme)
        dites = self.phrases(depuis)
        if len(dites) != len(motifs) or not all(re.fullmatch(m + FIN, d) for m, d in zip(motifs, dites)):
            sys.exit("attendu seulement :\n  " + "\n  ".join(motifs) + "\nentendu :\n  " + "\n  ".join(dites))

    def rien_de_coupe(self):
        """Aucun nombre coupé : ni espace fine dans ce qu'Orca a dit, ni marque
        entre deux chiffres dans ce qu'il a envoyé à la voix."""
        self.ecouter()
        for dit in self.entendu:
            if "\u202f" in dit:
                sys.exit(f"espace fine dite : « {dit} »")
        for envoye in self.envoye:
            if NOMBRE_COUPE.search(envoye):
                sys.exit(f"nombre coupé pour la voix : {envoye}")


def marque(joue, cachee):
    noirs = sum(a == b for a, b in zip(joue, cachee))
    communs = sum(min(joue.count(c), cachee.count(c)) for c in range(1, 7))
    return noirs, communs - noirs


def touche(*noms):
    subprocess.run(["xdotool", "key", *noms], check=True)


def touche_puis_entendre(nom, motif):
    """La touche, puis ce qu'Orca dit après elle et qui suit le motif."""
    depuis = len(oreille.entendu)
    touche(nom)
    return oreille.attendre(motif, depuis)


def revenir(fenetre):
    """Une boîte ou l'aide fermée, le focus revient au plateau (ce que ferait le
    gestionnaire de fenêtres, absent sous Xvfb), jusqu'à ce qu'Orca nomme la
    fenêtre ou l'alvéole du curseur (le plateau a pu reprendre la main de
    lui-même, sans que la fenêtre se dise) ; l'indice de ce qui se dit à ce retour."""
    depuis = len(oreille.entendu)
    for _ in range(5):
        time.sleep(0.3)  # la boîte finit de se fermer ; sinon, elle reprendrait le focus
        subprocess.run(["xdotool", "windowfocus", "--sync", fenetre], check=True)
        if oreille.entendre(r"Le Quelorin|Ligne \d+, alvéole \d+ : .*|Ligne \d+ : .*|Combinaison cachée : .*",
                            depuis, 1.5):
            return depuis
    sys.exit("le plateau n'a pas repris le focus")


def taper_ligne(ligne, essai):
    """Les cinq boules d'une ligne, chacune entendue avant la suivante, puis Entrée ;
    l'indice de ce qui se dit après Entrée."""
    for colonne, couleur in enumerate(essai, start=1):
        touche_puis_entendre(str(couleur), rf"Ligne {ligne}, alvéole {colonne} : {COULEURS[couleur - 1]}")
    depuis = len(oreille.entendu)
    touche("Return")
    return depuis


def reponse_entendue(m):
    if m.group("marque") == "aucune bonne couleur":
        return 0, 0
    return int(m.group("noirs") or 0), int(m.group("blancs") or 0)


def touches_une_fois(depuis):
    """Où sont les touches s'est dit une seule fois depuis « depuis »."""
    time.sleep(0.6)
    fois = sum(re.search(TOUCHES, dit) is not None for dit in oreille.phrases(depuis))
    if fois != 1:
        sys.exit(f"les touches dites {fois} fois :\n  " + "\n  ".join(oreille.phrases(depuis)))


def gagner(fenetre):
    oreille.attendre(r"Ligne 1, alvéole 1 : vide", 0)  # le curseur au départ
    oreille.attendre(TOUCHES + r"\.", oreille.vu)   # puis où sont les touches
    touches_une_fois(0)                             # une fois : pas aussi avec le nom de la fenêtre
    # A pendant la partie : l'analyse viendra après.
    touche_puis_entendre("a", r"L'analyse de la partie s'ouvre une fois la partie finie")
    # H : l'alvéole du curseur, puis la ligne complétée, chacune une fois ; rien
    # des quatre autres alvéoles posées. Puis une partie neuve.
    depuis = len(oreille.entendu)
    touche("h")
    oreille.attendre(r"Indice, ligne 1 : grise, grise, rouge, rouge, verte\.", depuis)
    time.sleep(0.6)
    dites = oreille.phrases(depuis)
    if dites != ["Ligne 1, alvéole 1 : grise image.", "Indice, ligne 1 : grise, grise, rouge, rouge, verte."]:
        sys.exit("après H, entendu :\n  " + "\n  ".join(dites))
    touche_puis_entendre("ctrl+n", r"Nouvelle partie")
    debut = len(oreille.entendu)
    possibles = list(itertools.product(range(1, 7), repeat=5))
    jouees = []
    for ligne in range(1, 17):
        essai = possibles[0]
        depuis = taper_ligne(ligne, essai)
        m = oreille.attendre(rf"Bravo !!! Gagné en (\d+) coups\.|Ligne {ligne} : {MARQUE}", depuis)
        if m.group(0).startswith("Bravo"):
            if int(m.group(1)) != ligne:
                sys.exit(f"gagné en {m.group(1)} coups, au lieu de {ligne}")
            break
        reponse = reponse_entendue(m)
        possibles = [p for p in possibles if marque(essai, p) == reponse]
        jouees.append((essai, m.group("marque"), len(possibles)))
        reste = f"{len(possibles)} possible" + ("s" if len(possibles) > 1 else "")
        print(f"ligne {ligne} : {essai} → {m.group('marque')} ; {reste}", flush=True)
        if not possibles:
            sys.exit("aucune combinaison ne s'accorde avec ce qu'Orca a dit")
    else:
        sys.exit("seize lignes sans gagner")

    # Chaque boule posée a été dite une fois, pas davantage.
    for numero, (essai, _, _) in enumerate(jouees, start=1):
        for colonne, couleur in enumerate(essai, start=1):
            phrase = f"Ligne {numero}, alvéole {colonne} : {COULEURS[couleur - 1]}"
            fois = sum(re.fullmatch(re.escape(phrase) + FIN, dit) is not None for dit in oreille.entendu[debut:])
            if fois != 1:
                sys.exit(f"« {phrase} » dite {fois} fois")

    # La réponse de la ligne gagnante s'entend avec la boîte, puis le numéro de la
    # partie ; la boîte fermée, le curseur dit la ligne gagnante et sa lecture,
    # puis Haut relit celle d'avant, avec le nombre de combinaisons que le joueur
    # a lui-même gardées.
    partie = oreille.attendre(rf"Ligne {ligne} : 5 pions noirs\. Partie numéro (\d+)", oreille.vu).group(1)
    touche("Return")
    depuis = revenir(fenetre)
    oreille.attendre(rf"Ligne {ligne} : .* ; 5 pions noirs\. {LECTURE}", depuis)
    if jouees:
        essai, dit, nombre = jouees[-1]
        couleurs = ", ".join(COULEURS[c - 1] for c in essai)
        m = touche_puis_entendre("Up", rf"Ligne {len(jouees)} : {couleurs} ; {re.escape(dit)}\. {LECTURE}")
        if int(re.sub(r"\D", "", m.group(1))) != nombre:
            sys.exit(f"Orca dit {m.group(1)} combinaisons après la ligne {len(jouees)}, le joueur en garde {nombre}")
        # Jusqu'à la ligne 1, aux plus grands nombres (3125 après 1 1 1 1 1 et un noir) : d'un seul tenant.
        for numero in range(len(jouees) - 1, 0, -1):
            essai_n, dit_n, nombre_n = jouees[numero - 1]
            couleurs_n = ", ".join(COULEURS[c - 1] for c in essai_n)
            m = touche_puis_entendre("Up", rf"Ligne {numero} : {couleurs_n} ; {re.escape(dit_n)}\. {LECTURE}")
            if m.group(1) != str(nombre_n):
                sys.exit(f"Orca dit « {m.group(1)} » combinaisons après la ligne {numero}, le joueur en garde {nombre_n}")
    # Partie finie, une touche de jeu n'est pas muette : elle dit pourquoi, une
    # fois, sans relire la ligne (plus de dix secondes) avant.
    depuis = len(oreille.entendu)
    touche("1")
    oreille.seulement([r"Partie terminée : Ctrl\+N pour une nouvelle partie"], depuis)
    print(f"Gagné à l'oreille en {ligne} coups.")
    # Conseils fermés toute la partie : rien d'eux ne s'est dit.
    if any("Conseils" in dit or "Cette ligne contredit" in dit for dit in oreille.entendu):
        sys.exit("conseils fermés, et pourtant entendus : "
                 + " / ".join(d for d in oreille.entendu if "Conseils" in d or "Cette ligne contredit" in d))
    ecouter_l_analyse(fenetre, ligne, jouees, essai, partie)
    oreille.rien_de_coupe()


def ecouter_l_analyse(fenetre, ligne, jouees, essai, partie):
    """A : la fenêtre d'analyse, son bilan (qui nomme la partie) et celui de la
    session (cette seule partie), puis la case courante (la ligne 1,
    que la première flèche, changeant de ligne pour Orca, lit entière). Chaque
    case dit sa colonne et sa valeur, une fois, aux flèches gauche et droite
    comme haut et bas ; les nombres de mille et plus d'un seul tenant. Le
    graphique dit sa phrase ; Tab ramène au tableau, qui redit sa case. Échap
    ferme la fenêtre."""
    depuis = len(oreille.entendu)
    touche("a")
    lignes = rf"{ligne} lignes?"
    oreille.attendre(rf"Analyse de la partie \S+ Partie numéro {partie} : gagnée en {lignes} ; l'indice seul l'aurait "
                     rf"trouvée en (\d)\. Cette session : 1 partie finie, 1 gagnée, en {lignes} ; l'indice seul, \1\.",
                     depuis)
    couleurs, premiere = (jouees[0][0], jouees[0][1]) if jouees else (essai, "5 pions noirs")
    nombres = ", ".join(COULEURS[c - 1] for c in couleurs)
    oreille.attendre(r"Ligne : 1", oreille.vu)
    if jouees:  # combien en laissait la ligne 1, que le joueur a lui-même comptées : 3125 pour 1 1 1 1 1 et 1 noir
        oreille.attendre(rf"Possibles après : {jouees[0][2]}", oreille.vu)
    oreille.attendre(r"Contredit : aucune", oreille.vu)
    oreille.attendre(r"Aide : aucune", oreille.vu)  # la ligne lue jusqu'au bout : jouée à la main, conseils fermés
    depuis = len(oreille.entendu)
    touche("Right")
    oreille.seulement([rf"Couleurs : {nombres}"], depuis)
    depuis = len(oreille.entendu)
    touche("Right")
    oreille.seulement([rf"Réponse : {re.escape(premiere)}"], depuis)
    if len(jouees) > 1:
        deuxieme = ", ".join(COULEURS[c - 1] for c in jouees[1][0])
        depuis = len(oreille.entendu)
        touche("Down")
        oreille.seulement([r"Ligne : 2", rf"Couleurs : {deuxieme}", rf"Réponse : {re.escape(jouees[1][1])}",
                           rf"Possibles après : {jouees[1][2]}", r"Moyenne laissée : \d+,\d", r"Meilleur coup : \d+,\d",
                           r"Contredit : aucune", r"Aide : aucune"], depuis)  # le joueur ne joue que des lignes encore possibles
    # Le graphique, avant le tableau : sa phrase commence à 7776 combinaisons.
    depuis = len(oreille.entendu)
    touche("shift+Tab")
    oreille.attendre(rf"De 7776 à 1 combinaison en {ligne} lignes? ; .*", depuis)
    depuis = len(oreille.entendu)
    touche("Tab")
    oreille.attendre(rf"Ligne : {2 if len(jouees) > 1 else 1}", depuis)
    touche("Escape")
    fin = time.monotonic() + 5
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Analyse de la partie$"],
                         capture_output=True).returncode == 0:
        if time.monotonic() > fin:
            sys.exit("Échap n'a pas fermé l'analyse")
        time.sleep(0.05)
    revenir(fenetre)


def menu_referme(nom):
    """Le menu ouvert dit son premier élément ; refermé par Échap, seul le curseur
    se redit, sans ce qui s'était dit avant le menu."""
    depuis = len(oreille.entendu)
    touche("Menu")
    oreille.d_abord(r"Valider la ligne Entrée", depuis)
    depuis = len(oreille.entendu)
    touche("Escape")
    oreille.seulement([re.escape(nom)], depuis)


def ouvrir_le_champ():
    """L'aide, puis Tab mène au champ du nombre de lignes, qui dit ses bornes."""
    touche_puis_entendre("F1", r"Règles du jeu text")
    touche_puis_entendre("Tab", r"De 6 à 16 lignes")


def choisir_lignes(fenetre, saisie):
    """« saisie » remplace la valeur du champ, Entrée valide ; l'indice de ce qui
    se dit au retour sur le plateau."""
    ouvrir_le_champ()
    touche("ctrl+a")
    subprocess.run(["xdotool", "type", saisie], check=True)
    touche("Return")
    return revenir(fenetre)


def essai_perdant(jouees):
    """La première combinaison pas encore jouée que contredit une réponse entendue :
    elle ne peut pas être la cachée."""
    deja = {j for j, _ in jouees}
    return next(p for p in itertools.product(range(1, 7), repeat=5)
                if p not in deja and any(marque(j, p) != r for j, r in jouees))


def contredite(jouees, essai):
    """La première ligne entendue (comptée de 1) que l'essai contredit, ou 0."""
    return next((i for i, (j, r) in enumerate(jouees, start=1) if marque(j, essai) != r), 0)


def conseils_attendus(jouees):
    """Ce que disent les conseils après ces réponses, compté par le joueur : les
    combinaisons qui s'accordent avec toutes, et les alvéoles où elles ont toutes
    la même couleur."""
    possibles = [p for p in itertools.product(range(1, 7), repeat=5) if all(marque(j, p) == r for j, r in jouees)]
    n = len(possibles)
    texte = f"Conseils : {n} combinaison{'s' if n > 1 else ''} encore possible{'s' if n > 1 else ''}\\."
    sures = [f"{i + 1} {COULEURS[possibles[0][i] - 1]}" for i in range(5) if len({p[i] for p in possibles}) == 1]
    if sures:
        texte += f" Alvéole{'s' if len(sures) > 1 else ''} sûre{'s' if len(sures) > 1 else ''} : " + ", ".join(sures) + r"\."
    return texte


def perdre_sur_six(fenetre):
    """Six lignes qui ne peuvent pas gagner (chacune contredit une réponse déjà
    entendue ; la première, au pire, gagne et l'on recommence), puis la boîte.
    Les deux premières, conseils fermés : rien de plus que la réponse, rien sur la
    ligne contredite. Puis C ouvre les conseils : chaque réponse est suivie de ce
    qu'ils disent, et la cinquième boule d'une ligne qui en contredit une le dit."""
    ouverts = False
    for _ in range(3):
        jouees = []
        for ligne in range(1, 7):
            essai = essai_perdant(jouees) if jouees else (1, 1, 2, 2, 3)
            if ligne == 3 and not ouverts:
                touche_puis_entendre("c", r"Conseils ouverts")
                ouverts = True
            avant = len(oreille.entendu)
            depuis = taper_ligne(ligne, essai)
            attendu = contredite(jouees, essai) if ouverts else 0
            if attendu:  # avec la cinquième boule
                oreille.attendre(rf"Cette ligne contredit la ligne {attendu}\.", avant)
            if ligne < 6:
                m = oreille.attendre(rf"Bravo !!! Gagné en 1 coups\.|Ligne {ligne} : {MARQUE}(?P<suite>\. Conseils : .*)?", depuis)
                if m.group(0).startswith("Bravo"):
                    touche("Return")
                    revenir(fenetre)
                    touche("ctrl+n")
                    oreille.attendre(r"Nouvelle partie", len(oreille.entendu))
                    break
                # Une fois, et seulement conseils ouverts.
                contredit = [d for d in oreille.phrases(avant) if "contredit la ligne" in d]
                if len(contredit) != (1 if attendu else 0):
                    sys.exit(f"ligne {ligne} : entendu {contredit}, {attendu or 'rien'} attendu")
                jouees.append((essai, reponse_entendue(m)))
                # Conseils fermés, la réponse seule ; ouverts, ce que le joueur compte lui-même.
                if not ouverts and m.group("suite"):
                    sys.exit(f"conseils fermés, entendu après la réponse : {m.group('suite')}")
                if ouverts and not re.fullmatch(r"\. " + conseils_attendus(jouees), m.group("suite") or ""):
                    sys.exit(f"après la ligne {ligne}, entendu « {m.group('suite')} » ; le joueur compte "
                             f"« {conseils_attendus(jouees)} »")
                if ouverts and ligne == 4:
                    lire_les_conseils(fenetre, jouees)
                continue
            # La défaite : le texte de la boîte, puis la dernière réponse, la
            # combinaison cachée et le numéro de la partie, boîte encore ouverte.
            oreille.attendre(r"Dommage, vous avez perdu\.", depuis)
            m = oreille.attendre(rf"Ligne 6 : {MARQUE}\. Combinaison cachée : "
                                 + ", ".join([COULEUR] * 5) + r"\. Partie numéro (\d+)", oreille.vu)
            jouees.append((essai, reponse_entendue(m)))
            cachee = tuple(COULEURS.index(c) + 1 for c in m.groups()[-6:-1])
            for j, r in jouees:
                if marque(j, cachee) != r:
                    sys.exit(f"combinaison entendue {cachee} en désaccord avec la réponse {r} à {j}")
            return cachee, m.groups()[-1]
    sys.exit("trois premières lignes gagnantes de suite : impossible sans tricher")


def lire_les_conseils(fenetre, jouees):
    """La fenêtre des conseils prise en main : Orca dit son titre et ses lignes,
    dont le nombre de combinaisons que le joueur compte ; puis le plateau reprend
    la main."""
    conseils = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Conseils$"],
                              capture_output=True, text=True).stdout.split()
    if not conseils:
        sys.exit("pas de fenêtre « Conseils » à l'écran")
    n = len([p for p in itertools.product(range(1, 7), repeat=5) if all(marque(j, p) == r for j, r in jouees)])
    depuis = len(oreille.entendu)
    subprocess.run(["xdotool", "windowfocus", "--sync", conseils[0]], check=True)
    oreille.attendre(rf"Conseils \S+ Combinaisons? encore possibles? : {n}(?:\D.*)?", depuis)
    revenir(fenetre)


def perdre(fenetre):
    """Le menu refermé, deux fois ; un nombre de lignes refusé s'entend comme tel,
    avec les touches une fois ; ↑ ↓ parcourent le champ ; puis une partie perdue
    sur 6 lignes."""
    oreille.attendre(r"Ligne 1, alvéole 1 : vide", 0)  # le curseur au départ
    # Les symboles affichés, puis le menu : Échap ne les redit pas, ni à la seconde fois.
    touche_puis_entendre("s", r"Symboles affichés")
    menu_referme("Ligne 1, alvéole 1 : vide")
    menu_referme("Ligne 1, alvéole 1 : vide")
    depuis = choisir_lignes(fenetre, "17")
    oreille.attendre(r"Valeur refusée : nouvelle partie sur 16 lignes\. " + TOUCHES, depuis)
    touches_une_fois(depuis)
    ouvrir_le_champ()
    touche_puis_entendre("Up", r"15")
    touche_puis_entendre("Down", r"16")
    touche("Escape")
    revenir(fenetre)

    depuis = choisir_lignes(fenetre, "6")
    oreille.attendre(r"Nouvelle partie sur 6 lignes\. " + TOUCHES, depuis)
    cachee, numero = perdre_sur_six(fenetre)
    # La boîte fermée, le curseur dit la combinaison révélée, rien de plus ancien.
    touche("Return")
    depuis = revenir(fenetre)
    couleurs = ", ".join(COULEURS[c - 1] for c in cachee)
    oreille.attendre(rf"Combinaison cachée : {couleurs}", depuis)
    time.sleep(1.0)
    oreille.ecouter()
    if any(dit.startswith("Ligne 6 :") for dit in oreille.entendu[depuis:]):
        sys.exit("la dernière réponse redite après la boîte : " + " / ".join(oreille.entendu[depuis:]))
    print(f"Perdu à l'oreille sur 6 lignes ; combinaison entendue avec la boîte : {couleurs}.")
    rejouer(fenetre, cachee, numero)
    oreille.rien_de_coupe()


def rejouer(fenetre, cachee, numero):
    """Ctrl+R : la boîte dit la partie en cours, puis son champ et ses bornes ; un
    numéro refusé se dit, la boîte restant ouverte ; le numéro entendu avec la
    défaite, des espaces autour, rejoue la partie : le plateau le dit une fois,
    et la combinaison entendue gagne en une ligne, la boîte de fin nommant la
    même partie."""
    depuis = len(oreille.entendu)
    touche("ctrl+r")
    oreille.attendre(rf"Rejouer une partie \S+ Partie en cours : numéro {numero}", depuis)
    oreille.attendre(r"Numéro de la partie :? \S+", oreille.vu)
    oreille.attendre(r"De 1 à 7776", oreille.vu)
    depuis = len(oreille.entendu)
    subprocess.run(["xdotool", "type", "0"], check=True)
    oreille.attendre(r"0 ", depuis)  # l'écho de la frappe : le champ l'a reçue
    depuis = len(oreille.entendu)
    touche("Return")
    oreille.attendre(r"notification Un numéro de 1 à 7776", depuis)
    touche("ctrl+a")
    subprocess.run(["xdotool", "type", f" {numero} "], check=True)
    depuis = len(oreille.entendu)
    touche("Return")
    revenir(fenetre)
    oreille.attendre(rf"Partie numéro {numero}", depuis)
    time.sleep(0.6)
    fois = sum(re.fullmatch(rf"Partie numéro {numero}" + FIN, dit) is not None for dit in oreille.phrases(depuis))
    if fois != 1:
        sys.exit(f"« Partie numéro {numero} » dite {fois} fois :\n  " + "\n  ".join(oreille.phrases(depuis)))
    depuis = taper_ligne(1, cachee)
    oreille.attendre(r"Bravo !!! Gagné en 1 coups\.", depuis)
    oreille.attendre(rf"Ligne 1 : 5 pions noirs\. Partie numéro {numero}", oreille.vu)
    touche("Return")
    revenir(fenetre)
    print(f"Partie n° {numero} rejouée à l'oreille, gagnée en une ligne.")


def main():
    global oreille
    fenetre = sys.argv[2]
    oreille = Oreille(sys.argv[1])
    {"gagnee": gagner, "perdue": perdre}[sys.argv[3]](fenetre)


main()
