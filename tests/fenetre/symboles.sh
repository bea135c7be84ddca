#!/usr/bin/env bash
# Les chiffres des boules dans une vraie fenêtre sous Xvfb, à 100 % puis à 200 %
# (QT_SCALE_FACTOR=2) : symboles.py joue, capture l'écran et mesure.
# Usage : symboles.sh CHEMIN/quelorin
set -euo pipefail

jeu=$1
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

# Assez grand pour le plateau entier à 200 %, qui ne rapetisse donc pas.
largeur=2560 hauteur=1600
demarrer_xvfb "${largeur}x${hauteur}x24"

for echelle in 1 2; do
    QT_SCALE_FACTOR=$echelle lancer_jeu "$jeu"
    /usr/bin/python3 "$ici/symboles.py" "$echelle" "$X" "$Y" "$fenetre" "$largeur" "$hauteur" "${TMPDIR:-/tmp}" \
        || echec "symboles à $((echelle * 100)) %"
    xdotool windowfocus --sync "$fenetre" key ctrl+q
    attendre_que 10 eval '! xdotool search --onlyvisible --name "^Le Quelorin$" >/dev/null 2>&1' \
        || echec "le jeu ne s'est pas fermé par Ctrl+Q"
done
