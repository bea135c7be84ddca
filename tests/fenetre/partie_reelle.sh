#!/usr/bin/env bash
# Une ligne jouée dans une vraie fenêtre sous Xvfb : une boule glissée depuis la
# palette, les autres double-cliquées, Ok, puis lecture de l'écran.
# Usage : partie_reelle.sh CHEMIN/quelorin
set -euo pipefail

jeu=$1
source "$(dirname "$0")/commun.sh"

demarrer_xvfb
lancer_jeu "$jeu"
gauche=$X
haut=$Y

# Coordonnées écran d'un point de la fenêtre.
ecran() { echo "$((gauche + $1)) $((haut + $2))"; }
# Centre de la boule k (1 = grise … 6 = orange) et de l'alvéole (ligne, colonne).
boule() { ecran $((40 + 48 * ($1 - 1) + 15)) 679; }
alveole() { ecran $((15 + 35 * $2 + 15)) $((10 + 35 * $1 + 15)); }

# Attend que l'alvéole (0, colonne) montre la boule k, comme dans la palette.
boule_posee() { # k colonne
    # shellcheck disable=SC2046
    [ "$(pixel_ecran $(alveole 0 "$2"))" = "$(pixel_ecran $(boule "$1"))" ]
}

glisser() { # boule → alvéole de la ligne 0, bouton enfoncé tout du long
    # shellcheck disable=SC2046
    xdotool mousemove $(boule "$1") mousedown 1
    # Le geste d'une main : une pause une fois la boule saisie, puis vingt pas.
    sleep 0.2
    local de vers dx dy i
    read -r -a de <<<"$(boule "$1")"
    read -r -a vers <<<"$(alveole 0 "$2")"
    for i in $(seq 1 20); do
        dx=$((de[0] + (vers[0] - de[0]) * i / 20))
        dy=$((de[1] + (vers[1] - de[1]) * i / 20))
        xdotool mousemove "$dx" "$dy"
        sleep 0.02
    done
    sleep 0.2
    xdotool mouseup 1
    attendre_que 5 boule_posee "$1" "$2" || { capturer; echec "la boule $1 glissée n'est pas dans l'alvéole $2"; }
}

double_clic() { # boule → première alvéole vide, ici la colonne donnée
    # shellcheck disable=SC2046
    double_clic_main 1 $(boule "$1")
    attendre_que 5 boule_posee "$1" "$2" || { capturer; echec "la boule $1 double-cliquée n'est pas dans l'alvéole $2"; }
}

capturer() {
    import -window root "$dossier/ecran.png"
}

pixel() { # x y (fenêtre) → « r,g,b »
    convert "$dossier/ecran.png" -format '%[fx:int(255*p{'"$((gauche + $1))"','"$((haut + $2))"'}.r)],%[fx:int(255*p{'"$((gauche + $1))"','"$((haut + $2))"'}.g)],%[fx:int(255*p{'"$((gauche + $1))"','"$((haut + $2))"'}.b)]' info:
}

# Des pions (ou le tiret) à droite de la ligne : x 200..299, y 20..35 pour la ligne 0.
fond="12,88,12"
marques() { # ligne → nombre de points marqués, sur la dernière capture
    local x y n=0
    for x in $(seq 203 20 283); do
        for y in 24 28 29; do
            [ "$(pixel "$x" $((y + 35 * $1)))" != "$fond" ] && n=$((n + 1))
        done
    done
    echo "$n"
}
boite_de_fin() { boite=$(xdotool search --onlyvisible --name '^quelorin$' 2>/dev/null | head -n 1) && [ -n "$boite" ]; }
# Ok a répondu : des marques sur la ligne 0, ou la boîte de fin si la ligne gagne.
reponse_vue() {
    boite_de_fin && return 0
    capturer
    [ "$(marques 0)" -gt 0 ]
}

# Ligne 0 : rouge glissée dans l'alvéole 2, puis grise, verte, bleue, violette en double-clic.
glisser 2 2
double_clic 1 0
double_clic 3 1
double_clic 4 3
double_clic 5 4
# shellcheck disable=SC2046
xdotool mousemove $(ecran 267 574) click 1
attendre_que 10 reponse_vue || echec "Ok n'a pas marqué la ligne 0"

# Si la ligne gagne (une chance sur 7776), le message s'affiche : on y répond.
if boite_de_fin; then
    xdotool windowactivate --sync "$boite" key Return 2>/dev/null || xdotool key Return
    attendre_que 10 eval '! boite_de_fin' || echec "la boîte de fin ne s'est pas fermée"
fi
capturer

attendues=(1 3 2 4 5)
for c in 0 1 2 3 4; do
    vue=$(pixel $((15 + 35 * c + 15)) 25)
    voulue=$(pixel $((40 + 48 * (attendues[c] - 1) + 15)) 679)
    [ "$vue" = "$voulue" ] || echec "alvéole $c de la ligne 0 : $vue au lieu de $voulue (boule ${attendues[c]})"
done
vide=$(pixel 30 235)
[ "$(pixel 30 60)" = "$vide" ] || echec "la ligne 1 n'est plus vide"

[ "$(marques 0)" -gt 0 ] || echec "aucun pion ni tiret à droite de la ligne 0 après Ok"
[ "$(marques 1)" -eq 0 ] || echec "une marque est apparue sur la ligne 1"

echo "Partie réelle : ligne posée (glisser et double-clics), Ok marqué la ligne."
