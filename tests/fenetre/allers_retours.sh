#!/usr/bin/env bash
# Entre une touche et l'image qu'elle montre, le jeu n'attend pas le serveur X :
# aucun aller-retour pour une couleur, une flèche, la cinquième boule d'une ligne
# (le curseur passe à un jumeau de l'alvéole) ni H sur une ligne vide. Le
# pointeur est sur le plateau, où montrer un widget fait demander à Qt où il est ;
# chaque geste repeint ce que le précédent a envoyé, ce qui fait attendre Qt (sous
# MIT-SHM) que le serveur l'ait lu. Une bibliothèque glissée devant libxcb
# (allers_retours.cpp) note touches, réponses attendues et images envoyées.
# Usage : allers_retours.sh CHEMIN/quelorin CHEMIN/liballers_retours.so
set -euo pipefail

jeu=$1
espion=$2
source "$(dirname "$0")/commun.sh"

demarrer_xvfb
export ALLERS_RETOURS_JOURNAL=$dossier/x.journal
LD_PRELOAD=$espion lancer_jeu "$jeu"
# Le pointeur sur la boule grise, comme après un double-clic ; le clavier au plateau.
xdotool mousemove $((X + 55)) $((Y + 679))
xdotool windowfocus --sync "$fenetre"
sleep 0.3

# geste NOM TOUCHE : le nom dans le journal, puis la touche, et le jeu au repos.
geste() {
    echo "geste $1" >>"$ALLERS_RETOURS_JOURNAL"
    xdotool key "$2"
    sleep 0.2
}
# À blanc : la première touche fait lire au jeu la disposition du clavier.
geste "à blanc" Right
geste "à blanc" Left
geste "couleur" 1
geste "couleur" 2
geste "flèche" Right
geste "couleur" 3
geste "couleur" 4
geste "cinquième boule (jumeau)" 5
geste "flèche sur la ligne pleine" Left
geste "Entrée" Return
geste "H sur une ligne vide" h
geste "Entrée" Return
geste "H sur une ligne vide" h
sleep 0.3

# Pour chaque geste : les réponses attendues entre sa touche et la première image.
bilan=$(awk '
    $1 == "geste" { nom = substr($0, 7); etat = 1; next }
    etat == 1 && $2 == "K" { etat = 2; n = 0; next }
    etat == 2 && $2 == "R" { n++; next }
    etat == 2 && $2 == "I" { print n "\t" nom; etat = 0 }
' "$ALLERS_RETOURS_JOURNAL")
echo "$bilan"
[ "$(echo "$bilan" | wc -l)" -eq 13 ] || echec "chaque geste n'a pas montré d'image : $(grep -c . "$ALLERS_RETOURS_JOURNAL") lignes au journal"
fautifs=$(echo "$bilan" | awk -F'\t' '$2 != "à blanc" && $2 != "Entrée" && $1 > 0')
[ -z "$fautifs" ] || echec "le serveur X attendu avant l'image : $(echo "$fautifs" | tr '\n' ' ')"
echo "Aucun aller-retour au serveur X entre une touche et son image."
