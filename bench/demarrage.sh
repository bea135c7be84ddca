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

dossier=${1:-build-banc}
repetitions=${2:-15}
((repetitions >= 10)) || { echo "Il faut au moins 10 répétitions." >&2; exit 2; }
objectif=1.15

installer_paquets "${PAQUETS_JEU[@]}" xvfb time libx11-dev
mkdir -p "$dossier"
cmake -S . -B "$dossier" -G Ninja -DQUELORIN_BANC=ON >"$dossier.configuration.log" 2>&1 \
    || { cat "$dossier.configuration.log"; exit 1; }
cmake --build "$dossier" --target quelorin fenetre_vide sonde_ecran -- --quiet
sonde=$dossier/bench/sonde_ecran
declare -A programme=([vide]=$dossier/bench/fenetre_vide [jeu]=$dossier/quelorin)

temporaire=$(mktemp -d)
pids=()
nettoyer() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$temporaire"
}
trap nettoyer EXIT

# Un serveur X à nous, fond noir, sur le premier numéro libre.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -br -nolisten tcp >"$temporaire/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$fd" numero || { echo "Xvfb n'a pas démarré" >&2; exit 1; }
export DISPLAY=":$numero" XDG_RUNTIME_DIR=$temporaire
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Les deux fenêtres s'ouvrent en (575, 116). Le point guetté est le centre de la
# dernière alvéole de la grille de seize lignes : (15 + 35×4 + 15, 10 + 35×15 + 15).
x=$((575 + 170))
y=$((116 + 550))
fond_x=$((575 + 5))
fond_y=$((116 + 5))

# Étalonnage, qui sert aussi de tour à blanc : la couleur du point, fenêtre installée.
declare -A couleur
for nom in vide jeu; do
    "${programme[$nom]}" >"$temporaire/$nom.log" 2>&1 &
    pid=$!
    sleep 3
    couleur[$nom]=$("$sonde" "$x" "$y" '?')
    [ "$nom" = jeu ] && fond_jeu=$("$sonde" "$fond_x" "$fond_y" '?')
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
[ "${couleur[vide]}" != 000000 ] || { echo "La fenêtre vide ne s'est pas montrée." >&2; exit 1; }
[ "${couleur[jeu]}" != "$fond_jeu" ] && [ "${couleur[jeu]}" != 000000 ] \
    || { echo "La grille du jeu n'est pas apparue au point ($x, $y)." >&2; exit 1; }

# Les mesures, en alternant les deux programmes.
printf '%-4s %-6s %12s %14s\n' tour "" "image (ms)" "crête (Kio)"
for ((tour = 1; tour <= repetitions; tour++)); do
    for nom in vide jeu; do
        ms=$("$sonde" "$x" "$y" "${couleur[$nom]}" /usr/bin/time -f %M -o "$temporaire/memoire" "${programme[$nom]}")
        kio=$(tail -n 1 "$temporaire/memoire")
        echo "$ms" >>"$temporaire/$nom.ms"
        echo "$kio" >>"$temporaire/$nom.kio"
        printf '%-4s %-6s %12s %14s\n' "$tour" "$nom" "$ms" "$kio"
    done
done

mediane() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms_vide=$(mediane "$temporaire/vide.ms")
ms_jeu=$(mediane "$temporaire/jeu.ms")
kio_vide=$(mediane "$temporaire/vide.kio")
kio_jeu=$(mediane "$temporaire/jeu.kio")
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
