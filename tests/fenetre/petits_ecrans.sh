#!/usr/bin/env bash
# Le plateau sous un gestionnaire de fenêtres, sur cinq écrans : 1280 × 1024 (il
# garde sa place), 1366 × 768, 1920 × 1080 à 150 %, 640 × 360 et 1280 × 720 à
# 200 % (il doit y tenir tout entier, l'aide aussi).
# À chaque fois, une boule posée à la souris et l'aide ouverte sur le plateau.
# Usage : petits_ecrans.sh CHEMIN/quelorin
set -euo pipefail

jeu=$1
source "$(dirname "$0")/commun.sh"

# Rectangle d'une fenêtre avec son cadre : « gauche haut droite bas ».
cadre() {
    local x y l h cg cd ch cb
    read -r x y l h < <(place_fenetre "$1")
    read -r cg cd ch cb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    echo "$((x - ${cg:-0})) $((y - ${ch:-0})) $((x + l + ${cd:-0})) $((y + h + ${cb:-0}))"
}
# dans_ecran GAUCHE HAUT DROITE BAS : le rectangle tient dans l'écran essayé.
dans_ecran() { [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$3" -le "$largeur" ] && [ "$4" -le "$hauteur" ]; }
# Le cadre du plateau tient dans l'écran et, si elle est donnée, est à la place X Y.
plateau_en_place() { # [X Y]
    local g h d b
    read -r g h d b < <(cadre "$plateau")
    dans_ecran "$g" "$h" "$d" "$b" || return 1
    (($# < 2)) || { [ "$g" -eq "$1" ] && [ "$h" -eq "$2" ]; }
}
# Le cadre de l'aide tient dans l'écran et couvre le milieu du plateau (centrée sur
# lui quand l'écran le permet).
aide_en_place() {
    local ag ah ad ab cx cy
    read -r ag ah ad ab < <(cadre "$aide")
    dans_ecran "$ag" "$ah" "$ad" "$ab" || return 1
    cx=$(((g + d) / 2))
    cy=$(((h + b) / 2))
    [ "$cx" -ge "$ag" ] && [ "$cx" -le "$ad" ] && [ "$cy" -ge "$ah" ] && [ "$cy" -le "$ab" ]
}

# essayer GEOMETRIE ECHELLE [X Y] : l'écran, le jeu ; X Y, la place attendue du plateau.
essayer() {
    local largeur hauteur echelle=$2 g h d b
    largeur=${1%%x*}
    hauteur=${1#*x}
    hauteur=${hauteur%%x*}
    demarrer_xvfb "$1"
    demarrer_gestionnaire_fenetres
    QT_SCALE_FACTOR=$echelle lancer_jeu "$jeu"
    local plateau=$fenetre
    # Le gestionnaire de fenêtres a pu encore déplacer le plateau : on attend sa
    # place (2 s au plus), puis on la juge.
    attendre_que 2 plateau_en_place "${@:3}" || true
    read -r X Y WIDTH HEIGHT < <(place_fenetre "$plateau")
    capture() { import -window root "$dossier/ecran.png"; }
    capture

    read -r g h d b < <(cadre "$plateau")
    [ "$g" -ge 0 ] && [ "$h" -ge 0 ] && [ "$d" -le "$largeur" ] && [ "$b" -le "$hauteur" ] \
        || echec "$1 à ${echelle}x : plateau en ($g, $h)–($d, $b), hors de l'écran"
    if [ $# -ge 4 ]; then
        [ "$g" -eq "$3" ] && [ "$h" -eq "$4" ] || echec "$1 : cadre du plateau en ($g, $h) au lieu de ($3, $4)"
    fi

    # Une boule rouge double-cliquée se pose dans la première alvéole : les
    # positions du formulaire, à l'échelle de la fenêtre (largeur logique 336).
    local k_num=$WIDTH k_den=336 rouge alveole vide
    point() { echo "$((X + $1 * k_num / k_den)) $((Y + $2 * k_num / k_den))"; }
    remplie() { [ "$(pixel_ecran "${alveole[@]}")" != "$vide" ]; }
    read -r -a rouge <<<"$(point $((88 + 15)) $((664 + 15)))"
    read -r -a alveole <<<"$(point $((15 + 15)) $((10 + 15)))"
    vide=$(pixel_ecran "${alveole[@]}")
    xdotool mousemove "${rouge[@]}" click --repeat 2 --delay 60 1
    attendre_que 5 remplie || { capture; echec "$1 à ${echelle}x : le double-clic n'a rien posé"; }

    # L'aide, par son bouton : sur le plateau, et dans l'écran.
    # shellcheck disable=SC2046
    xdotool mousemove $(point $((253 + 14)) $((624 + 14))) click 1
    attendre_fenetre '^Aide$' "$jeu_pid" || { capture; echec "$1 à ${echelle}x : le bouton d'aide n'ouvre rien"; }
    local aide=$fenetre
    attendre_que 2 aide_en_place || true
    local ag ah ad ab cx cy
    read -r ag ah ad ab < <(cadre "$aide")
    [ "$ag" -ge 0 ] && [ "$ah" -ge 0 ] && [ "$ad" -le "$largeur" ] && [ "$ab" -le "$hauteur" ] \
        || echec "$1 à ${echelle}x : aide en ($ag, $ah)–($ad, $ab), hors de l'écran"
    cx=$(((g + d) / 2))
    cy=$(((h + b) / 2))
    [ "$cx" -ge "$ag" ] && [ "$cx" -le "$ad" ] && [ "$cy" -ge "$ah" ] && [ "$cy" -le "$ab" ] \
        || echec "$1 à ${echelle}x : aide en ($ag, $ah)–($ad, $ab), pas sur le milieu du plateau ($cx, $cy)"
    echo "$1 à ${echelle}x : plateau ($g, $h)–($d, $b), client ${WIDTH}x${HEIGHT} ; aide ($ag, $ah)–($ad, $ab)."

    signaler TERM "${pids[@]}"
    wait 2>/dev/null || true
    pids=()
}

essayer 1280x1024x24 1 575 116
essayer 1366x768x24 1
essayer 1920x1080x24 1.5
# 640 × 360 logiques : le plateau à 0,44, l'aide raccourcie.
essayer 640x360x24 1
essayer 1280x720x24 2

echo "Petits écrans : le plateau tient, une boule s'y pose à la souris, l'aide s'ouvre dessus."
