#!/usr/bin/env bash
# L'anneau du curseur et le contour de la ligne sur un plateau réduit, jugés sur
# une capture de la vraie fenêtre : à 0,77 (800 × 600), à 0,5 (800 × 406) et à
# 0,69 sur un écran à 200 % (1920 × 1080). L'anneau borde le trou : le cœur de la
# boule (60 % de son rayon) garde exactement sa couleur, celle de la même boule
# dans la palette ; le contour est blanc, d'un pixel de l'écran au moins.
# Usage : anneau_contour.sh CHEMIN/quelorin
set -euo pipefail

jeu=$1
source "$(dirname "$0")/commun.sh"

# pixels X Y COTE : « i j r g b » pour chaque pixel du carré de la capture.
pixels() {
    convert "$dossier/ecran.png" -crop "$3x$3+$1+$2" +repage -depth 8 txt:- \
        | awk -F'[,:() ]+' 'NR > 1 { print $1, $2, $3, $4, $5 }'
}
# compter_ecarts COTE FICHIER_ALVEOLE FICHIER_PALETTE : pixels du cœur (rayon 0,28 du
# côté, 60 % de celui de la boule) qui diffèrent de la palette, puis pixels jaunes de
# la couronne (0,33 à 0,5 du côté) dans l'alvéole.
compter_ecarts() {
    awk -v s="$1" 'FNR == NR { p[$1 " " $2] = $3 " " $4 " " $5; next }
        {
            d = sqrt(($1 + 0.5 - s / 2) ^ 2 + ($2 + 0.5 - s / 2) ^ 2)
            split(p[$1 " " $2], q, " ")
            if (d <= 0.28 * s && (($3 - q[1]) ^ 2 > 36 || ($4 - q[2]) ^ 2 > 36 || ($5 - q[3]) ^ 2 > 36)) ecarts++
            if (d >= 0.33 * s && d <= 0.5 * s && $3 > 200 && $4 > 150 && $5 < 90) jaunes++
        }
        END { print ecarts + 0, jaunes + 0 }' "$3" "$2"
}

# essayer GEOMETRIE FACTEUR ECHELLE : écran, facteur d'échelle de Qt, échelle du plateau attendue.
essayer() {
    local geometrie=$1 facteur=$2 echelle=$3
    demarrer_xvfb "$geometrie"
    QT_SCALE_FACTOR=$facteur lancer_jeu "$jeu"
    # Place à l'écran (pixels de l'écran) d'une coordonnée logique du plateau à l'échelle 1.
    ecran() { awk -v v="$1" -v e="$echelle" -v f="$facteur" 'BEGIN { x = v * e; r = int(x + 0.5); print r * f }'; }
    local cote ax ay px py
    cote=$(ecran 30)
    ax=$((X + $(ecran 15)))
    ay=$((Y + $(ecran 10)))
    px=$((X + $(ecran 88)))
    py=$((Y + $(ecran 664)))
    local ecarts jaunes milieu=$((cote / 2))
    # L'anneau dans l'alvéole 1 ; « rouge » : son centre est celui de la rouge de la palette.
    anneau() {
        import -window root "$dossier/ecran.png"
        pixels "$ax" "$ay" "$cote" >"$dossier/alveole.txt"
        pixels "$px" "$py" "$cote" >"$dossier/palette.txt"
        read -r ecarts jaunes < <(compter_ecarts "$cote" "$dossier/alveole.txt" "$dossier/palette.txt")
        ((jaunes > 0))
    }
    rouge() {
        local vu
        vu=$(pixel_ecran "$((ax + milieu))" "$((ay + milieu))")
        [ -n "$vu" ] && [ "$vu" = "$(pixel_ecran "$((px + milieu))" "$((py + milieu))")" ]
    }
    anneau_sur_la_rouge() { rouge && anneau; }
    # Le curseur en place, une rouge posée dans l'alvéole 1, puis ← l'y ramène.
    xdotool mousemove "$((X + 5))" "$((Y + 5))" windowfocus --sync "$fenetre"
    attendre_que 10 anneau || echec "$geometrie à ${facteur}x : pas d'anneau au départ"
    xdotool key 2
    attendre_que 10 rouge || echec "$geometrie à ${facteur}x : 2 ne pose pas la rouge"
    xdotool key Left
    attendre_que 10 anneau_sur_la_rouge || echec "$geometrie à ${facteur}x : pas d'anneau sur la boule rouge"
    ((ecarts == 0)) || echec "$geometrie à ${facteur}x : l'anneau couvre $ecarts pixels du cœur de la boule"

    # Le contour de la ligne 1 : ses côtés haut, bas et gauche, blancs.
    local haut bas gauche milieu vu
    haut=$((Y + $(ecran 7)))
    bas=$((Y + $(ecran 43) - 1))
    gauche=$((X + $(ecran 12)))
    milieu=$((X + $(ecran 100)))
    for vu in "$(pixel_ecran "$milieu" "$haut")" "$(pixel_ecran "$milieu" "$bas")" \
        "$(pixel_ecran "$gauche" "$((Y + $(ecran 25)))")"; do
        [ "$vu" = 255,255,255 ] || echec "$geometrie à ${facteur}x : contour de la ligne en $vu, pas blanc"
    done
    echo "$geometrie à ${facteur}x (plateau à $echelle) : anneau au bord du trou ($jaunes pixels jaunes, cœur intact), contour blanc."
    kill "$jeu_pid" "${pids[@]:0:${#pids[@]}-1}" 2>/dev/null || true
    wait 2>/dev/null || true
    pids=()
}

essayer 800x600x24 1 "$(awk 'BEGIN { print 552 / 716 }')"
essayer 800x406x24 1 0.5
essayer 1920x1080x24 2 "$(awk 'BEGIN { print 492 / 716 }')"
echo "Anneau et contour : à l'échelle du plateau réduit."
