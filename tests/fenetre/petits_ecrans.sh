#!/usr/bin/env bash
# Le plateau sous un gestionnaire de fenêtres, sur sept écrans : 1280 × 1024 (il
# garde sa place), 1366 × 768, 1920 × 1080 à 150 %, 640 × 360, 1280 × 720 à
# 200 %, 1600 × 1200 à 200 % et 800 × 600 à 200 % (400 × 300 : le plateau à 0,4,
# sa plus petite échelle). Il doit y tenir tout entier, et chaque fenêtre du jeu
# aussi, posée sur lui : l'aide, la boîte de fin et l'analyse de la partie ; les
# conseils, à côté, sans prendre la main au plateau, ne couvrent jamais la ligne
# en cours. À chaque fois, une boule posée à la souris, les conseils ouverts par
# C, l'aide ouverte par son bouton, puis la partie finie au clavier (H, Entrée),
# sa boîte de fin, et A.
# QUELORIN_CAPTURES=DOSSIER y garde une capture de chaque fenêtre.
# Usage : petits_ecrans.sh CHEMIN/quelorin
set -euo pipefail

jeu=$1
source "$(dirname "$0")/commun.sh"

# fenetre_du_jeu MOTIF : une fenêtre visible du jeu dont le titre suit le motif, dans fenetre.
fenetre_du_jeu() {
    fenetre=$(xdotool search --all --onlyvisible --pid "$jeu_pid" --name "$1" 2>/dev/null | head -n 1) && [ -n "$fenetre" ]
}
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
# Le cadre de la fenêtre tient dans l'écran et couvre le milieu du plateau (centrée
# sur lui quand l'écran le permet).
sur_le_plateau() { # FENÊTRE
    local ag ah ad ab cx cy
    read -r ag ah ad ab < <(cadre "$1")
    dans_ecran "$ag" "$ah" "$ad" "$ab" || return 1
    cx=$(((g + d) / 2))
    cy=$(((h + b) / 2))
    [ "$cx" -ge "$ag" ] && [ "$cx" -le "$ad" ] && [ "$cy" -ge "$ah" ] && [ "$cy" -le "$ab" ]
}
# verifier_fenetre NOM FENÊTRE : elle est sur le plateau et dans l'écran (le
# gestionnaire de fenêtres a 2 s pour la poser), sinon l'échec le dit.
verifier_fenetre() {
    local nom=$1 id=$2 ag ah ad ab
    attendre_que 2 sur_le_plateau "$id" || true
    read -r ag ah ad ab < <(cadre "$id")
    capture
    [ -z "${QUELORIN_CAPTURES:-}" ] || cp "$dossier/ecran.png" "$QUELORIN_CAPTURES/${largeur}x${hauteur}-${echelle}-${nom// /-}.png"
    dans_ecran "$ag" "$ah" "$ad" "$ab" || echec "$ecran : $nom en ($ag, $ah)–($ad, $ab), hors de l'écran"
    sur_le_plateau "$id" || echec "$ecran : $nom en ($ag, $ah)–($ad, $ab), pas sur le milieu du plateau"
    echo "$ecran : $nom ($ag, $ah)–($ad, $ab)."
}

# essayer GEOMETRIE ECHELLE [X Y] : l'écran, le jeu ; X Y, la place attendue du plateau.
essayer() {
    local largeur hauteur echelle=$2 g h d b ecran="$1 à ${2}x"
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
    # Le premier pion (ou le tiret) de la ligne R (0..15) est peint : sa place
    # n'a plus seulement le vert du fond.
    ligne_marquee() { # R
        local x0 y0 x1 y1
        read -r x0 y0 <<<"$(point 200 $((20 + 35 * $1)))"
        read -r x1 y1 <<<"$(point 216 $((36 + 35 * $1)))"
        [ "$(import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" -depth 8 txt:- 2>/dev/null \
            | tail -n +2 | grep -cv '#0C580C')" -gt 0 ]
    }
    marquee_ou_finie() { fenetre_du_jeu '^quelorin$' || ligne_marquee "$1"; }
    read -r -a rouge <<<"$(point $((88 + 15)) $((664 + 15)))"
    read -r -a alveole <<<"$(point $((15 + 15)) $((10 + 15)))"
    vide=$(pixel_ecran "${alveole[@]}")
    double_clic_main 1 "${rouge[@]}"
    attendre_que 5 remplie || { capture; echec "$1 à ${echelle}x : le double-clic n'a rien posé"; }

    echo "$ecran : plateau ($g, $h)–($d, $b), client ${WIDTH}x${HEIGHT}."

    # Les conseils : C, le plateau gardant la main ; à côté de lui, dans l'écran,
    # sans couvrir les alvéoles de la ligne en cours, ligne après ligne.
    local conseils cg ch cd cb
    # alveoles_de_la_ligne R : le rectangle des cinq alvéoles de la ligne R (0..15), « gauche haut droite bas ».
    alveoles_de_la_ligne() { echo "$(point 15 $((10 + 35 * $1))) $(point 170 $((40 + 35 * $1)))"; }
    conseils_laissent_voir() { # R
        local ag ah ad ab
        read -r cg ch cd cb < <(cadre "$conseils")
        read -r ag ah ad ab < <(alveoles_de_la_ligne "$1")
        dans_ecran "$cg" "$ch" "$cd" "$cb" && { [ "$cd" -le "$ag" ] || [ "$cg" -ge "$ad" ] || [ "$cb" -le "$ah" ] || [ "$ch" -ge "$ab" ]; }
    }
    xdotool windowfocus --sync "$plateau" key c
    attendre_que 5 fenetre_du_jeu '^Conseils$' || { capture; echec "$ecran : C n'ouvre pas les conseils"; }
    conseils=$fenetre
    attendre_que 2 conseils_laissent_voir 0 || { capture; echec "$ecran : conseils en ($cg, $ch)–($cd, $cb), sur la ligne en cours ou hors de l'écran"; }
    # Chacun de ces écrans a la place, d'un côté du plateau, pour leur taille minimale : ils n'ont pas à le couvrir.
    [ "$cd" -le "$g" ] || [ "$cg" -ge "$d" ] || [ "$cb" -le "$h" ] || [ "$ch" -ge "$b" ] \
        || { capture; echec "$ecran : conseils en ($cg, $ch)–($cd, $cb), sur le plateau ($g, $h)–($d, $b)"; }
    sleep 0.3
    [ "$(xdotool getactivewindow)" = "$plateau" ] || { capture; echec "$ecran : les conseils ont pris la main au plateau"; }
    capture
    [ -z "${QUELORIN_CAPTURES:-}" ] || cp "$dossier/ecran.png" "$QUELORIN_CAPTURES/${largeur}x${hauteur}-${echelle}-conseils.png"
    echo "$ecran : conseils ($cg, $ch)–($cd, $cb)."

    # L'aide, par son bouton ; Annuler la ferme sans rien changer.
    # shellcheck disable=SC2046
    xdotool mousemove $(point $((253 + 14)) $((624 + 14))) click 1
    attendre_fenetre '^Aide$' "$jeu_pid" || { capture; echec "$ecran : le bouton d'aide n'ouvre rien"; }
    verifier_fenetre aide "$fenetre"
    xdotool key Escape
    attendre_que 5 eval '! xdotool search --onlyvisible --name "^Aide$" >/dev/null 2>&1' \
        || echec "$ecran : Échap ne ferme pas l'aide"

    # La partie finie au clavier, à l'indice : sa boîte de fin, puis l'analyse.
    xdotool windowfocus --sync "$plateau"
    local n
    for n in $(seq 0 15); do
        fenetre_du_jeu '^quelorin$' && break
        xdotool key h Return
        attendre_que 10 marquee_ou_finie "$n" || echec "$ecran : la ligne $((n + 1)) n'a pas été marquée"
        fenetre_du_jeu '^quelorin$' || attendre_que 2 conseils_laissent_voir $((n + 1)) \
            || { capture; echec "$ecran : après la ligne $((n + 1)), conseils en ($cg, $ch)–($cd, $cb), sur la ligne en cours"; }
    done
    fenetre_du_jeu '^quelorin$' || { capture; echec "$ecran : pas de boîte de fin après seize lignes"; }
    verifier_fenetre "boîte de fin" "$fenetre"
    xdotool key Return
    attendre_que 5 eval '! fenetre_du_jeu "^quelorin$"' || echec "$ecran : Entrée ne ferme pas la boîte de fin"
    xdotool windowfocus --sync "$plateau" key a
    attendre_fenetre '^Analyse de la partie$' "$jeu_pid" || { capture; echec "$ecran : A n'ouvre pas l'analyse"; }
    sleep 0.3 # sa première peinture
    verifier_fenetre analyse "$fenetre"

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
essayer 1600x1200x24 2
# 400 × 300 logiques : le plateau à 0,4, l'analyse défile.
essayer 800x600x24 2

echo "Petits écrans : le plateau tient, une boule s'y pose à la souris, les conseils s'ouvrent à côté sans couvrir la ligne en cours, l'aide, la boîte de fin et l'analyse s'ouvrent dessus."
