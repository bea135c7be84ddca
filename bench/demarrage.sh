#!/usr/bin/env bash
# Banc de démarrage, lancé à la demande (ce n'est pas un test) :
#   bench/demarrage.sh [DOSSIER [RÉPÉTITIONS]]
# Construit dans DOSSIER (build-banc par défaut) le jeu et une fenêtre Qt vide de
# la taille du plateau, avec les mêmes options, puis, sous un Xvfb à lui, les lance
# tour à tour RÉPÉTITIONS fois (15 par défaut, 10 au moins) et mesure pour chacun
# le temps du lancement à la première image à l'écran — pour le jeu, la grille
# d'alvéoles visible — et la mémoire résidente de crête. Rien n'est ajouté au jeu :
# une sonde lit l'écran X, /usr/bin/time lit la mémoire.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/commun.sh
source scripts/xvfb.sh

construction=${1:-build-banc}
repetitions=${2:-15}
((repetitions >= 10)) || { echo "Il faut au moins 10 répétitions." >&2; exit 2; }
objectif=1.15

installer_paquets "${PAQUETS_JEU[@]}" xvfb time libx11-dev
mkdir -p "$construction"
cmake -S . -B "$construction" -G Ninja -DQUELORIN_BANC=ON >"$construction.configuration.log" 2>&1 \
    || { cat "$construction.configuration.log"; exit 1; }
cmake --build "$construction" --target quelorin fenetre_vide sonde_ecran -- --quiet
sonde=$construction/bench/sonde_ecran
declare -A programme=([vide]=$construction/bench/fenetre_vide [jeu]=$construction/quelorin)

# Un serveur X à nous, fond noir.
demarrer_xvfb 1280x1024x24 -br

# Les deux fenêtres s'ouvrent en (575, 116). Le point guetté est le centre de la
# dernière alvéole de la grille de seize lignes : (15 + 35×4 + 15, 10 + 35×15 + 15).
x=$((575 + 170))
y=$((116 + 550))
fond_x=$((575 + 5))
fond_y=$((116 + 5))

# La fenêtre est peinte : son fond n'est plus le noir de l'écran ; pour le jeu,
# le point guetté n'est plus ni noir ni du vert du fond, la grille y est.
peinte() { # vide|jeu
    local fond point
    fond=$("$sonde" "$fond_x" "$fond_y" '?')
    point=$("$sonde" "$x" "$y" '?')
    [ "$fond" != 000000 ] && [ "$point" != 000000 ] && { [ "$1" = vide ] || [ "$point" != "$fond" ]; }
}

# Étalonnage, qui sert aussi de tour à blanc : la couleur du point, fenêtre peinte.
declare -A couleur
for nom in vide jeu; do
    "${programme[$nom]}" >"$dossier/$nom.log" 2>&1 &
    pid=$!
    attendre_que 20 peinte "$nom" || echec "la fenêtre « $nom » n'a pas montré le point ($x, $y)"
    couleur[$nom]=$("$sonde" "$x" "$y" '?')
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done

# Les mesures, en alternant les deux programmes.
printf '%-4s %-6s %12s %14s\n' tour "" "image (ms)" "crête (Kio)"
for ((tour = 1; tour <= repetitions; tour++)); do
    for nom in vide jeu; do
        ms=$("$sonde" "$x" "$y" "${couleur[$nom]}" /usr/bin/time -f %M -o "$dossier/memoire" "${programme[$nom]}")
        kio=$(tail -n 1 "$dossier/memoire")
        echo "$ms" >>"$dossier/$nom.ms"
        echo "$kio" >>"$dossier/$nom.kio"
        printf '%-4s %-6s %12s %14s\n' "$tour" "$nom" "$ms" "$kio"
    done
done

mediane() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms_vide=$(mediane "$dossier/vide.ms")
ms_jeu=$(mediane "$dossier/jeu.ms")
kio_vide=$(mediane "$dossier/vide.kio")
kio_jeu=$(mediane "$dossier/jeu.kio")
echo
echo "Médianes sur $repetitions tours :"
printf '  %10s    %10s\n' image crête
printf '  %10s ms %10s Kio   %s\n' "$ms_vide" "$kio_vide" "fenêtre vide"
printf '  %10s ms %10s Kio   %s\n' "$ms_jeu" "$kio_jeu" "Le Quelorin, grille vue"
awk -v a="$ms_jeu" -v b="$ms_vide" -v c="$kio_jeu" -v d="$kio_vide" -v o="$objectif" 'BEGIN {
    rt = a / b; rm = c / d
    printf "  %10.3f    %10.3f       rapport jeu / vide (objectif : %s au plus)\n", rt, rm, o
    if (rt > o || rm > o) print "  Au-delà de l'"'"'objectif."
}'
