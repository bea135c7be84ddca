#!/usr/bin/env bash
# Banc de démarrage, lancé à la demande (ce n'est pas un test) :
#   bench/demarrage.sh [DOSSIER [RÉPÉTITIONS]]
# Installe ce qui lui manque (les paquets du jeu, puis xvfb, time, libx11-dev,
# xdotool et x11-utils), construit dans DOSSIER (build-banc par défaut) le jeu et
# une fenêtre Qt vide de la taille du plateau, avec les mêmes options, puis, sous
# un Xvfb à lui, les lance tour à tour RÉPÉTITIONS fois (15 par défaut, 10 au moins)
# et mesure pour chacun le temps du lancement à la première image à l'écran — pour
# le jeu, la grille d'alvéoles visible — et la mémoire résidente de crête. Rien
# n'est ajouté au jeu : une sonde lit l'écran X, /usr/bin/time lit la mémoire.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/commun.sh
source scripts/xvfb.sh

construction=${1:-build-banc}
repetitions=${2:-15}
((repetitions >= 10)) || { echo "Il faut au moins 10 répétitions." >&2; exit 2; }
objectif=1.15

# La sonde lit l'écran par la Xlib ; xdotool et xwininfo trouvent les fenêtres.
installer_paquets "${PAQUETS_JEU[@]}" xvfb time libx11-dev xdotool x11-utils
# Configuré à chaque fois : DOSSIER peut être une construction faite sans le banc.
mkdir -p "$construction"
echo "Configuration de $construction/ (cmake, banc compris)…"
cmake -S . -B "$construction" -G Ninja -DQUELORIN_BANC=ON >"$construction.configuration.log" 2>&1 \
    || { cat "$construction.configuration.log"; exit 1; }
compiler "$construction" "Construction du jeu et du banc dans $construction/" quelorin fenetre_vide sonde_ecran
echo "Étalonnage : chaque programme lancé une fois sous Xvfb…"
sonde=$construction/bench/sonde_ecran
declare -A programme=([vide]=$construction/bench/fenetre_vide [jeu]=$construction/quelorin)

# Un serveur X à nous, fond noir.
demarrer_xvfb 1280x1024x24 -br

# Étalonnage, qui sert aussi de tour à blanc : chaque programme lancé une fois, et sa
# fenêtre attendue telle qu'elle s'ouvre vraiment. Sa place donne le point que la
# sonde guettera ensuite, le centre de la dernière alvéole de la grille de seize
# lignes (15 + 35×4 + 15, 10 + 35×15 + 15) à l'échelle de la fenêtre ; sa couleur,
# une fois la fenêtre peinte, celle que la sonde attendra.
declare -A titre=([vide]='^fenetre_vide$' [jeu]='^Le Quelorin$') point couleur
point_guette() {
    local x y largeur
    read -r x y largeur _ < <(place_fenetre "$fenetre")
    [ -n "$largeur" ] && echo "$((x + 170 * largeur / 336)) $((y + 550 * largeur / 336)) $((x + 5)) $((y + 5))"
}
# peinte vide|jeu : le fond de la fenêtre n'est plus le noir de l'écran ; pour le jeu,
# le point guetté n'est plus ni noir ni du vert du fond, la grille y est.
peinte() {
    local px py fx fy fond vu
    read -r px py fx fy < <(point_guette) || return 1
    fond=$("$sonde" "$fx" "$fy" '?')
    vu=$("$sonde" "$px" "$py" '?')
    [ "$fond" != 000000 ] && [ "$vu" != 000000 ] && { [ "$1" = vide ] || [ "$vu" != "$fond" ]; }
}
for nom in vide jeu; do
    "${programme[$nom]}" >"$dossier/$nom.log" 2>&1 &
    pid=$!
    attendre_fenetre "${titre[$nom]}" "$pid" || { cat "$dossier/$nom.log" >&2; echec "la fenêtre « $nom » n'est pas apparue"; }
    attendre_que 20 peinte "$nom" || echec "la fenêtre « $nom » n'a pas été peinte"
    read -r px py _ < <(point_guette)
    point[$nom]="$px $py"
    # shellcheck disable=SC2086
    couleur[$nom]=$("$sonde" ${point[$nom]} '?')
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
[ "${point[vide]}" = "${point[jeu]}" ] || echo "Les deux fenêtres ne s'ouvrent pas à la même place : ${point[vide]} et ${point[jeu]}."

# fr NOMBRE [DÉCIMALES] : le nombre à la française, comme dans la documentation
# (« 25 828 », « 38,05 ») ; sans DÉCIMALES, celles qu'il a.
fr() {
    LC_ALL=C awk -v x="$1" -v d="${2:--1}" 'BEGIN {
        s = d < 0 ? x "" : sprintf("%." d "f", x)
        signe = ""; if (substr(s, 1, 1) == "-") { signe = "-"; s = substr(s, 2) }
        n = index(s, "."); entier = n ? substr(s, 1, n - 1) : s; reste = n ? "," substr(s, n + 1) : ""
        while (length(entier) > 3) { reste = " " substr(entier, length(entier) - 2) reste; entier = substr(entier, 1, length(entier) - 3) }
        print signe entier reste
    }'
}

# Les mesures, en alternant les deux programmes.
printf '%-4s %-6s %12s %14s\n' tour "" "image (ms)" "crête (Kio)"
for ((tour = 1; tour <= repetitions; tour++)); do
    for nom in vide jeu; do
        # shellcheck disable=SC2086
        ms=$("$sonde" ${point[$nom]} "${couleur[$nom]}" /usr/bin/time -f %M -o "$dossier/memoire" "${programme[$nom]}")
        kio=$(tail -n 1 "$dossier/memoire")
        echo "$ms" >>"$dossier/$nom.ms"
        echo "$kio" >>"$dossier/$nom.kio"
        printf '%-4s %-6s %12s %14s\n' "$tour" "$nom" "$(fr "$ms")" "$(fr "$kio")"
    done
done

mediane() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms_vide=$(mediane "$dossier/vide.ms")
ms_jeu=$(mediane "$dossier/jeu.ms")
kio_vide=$(mediane "$dossier/vide.kio")
kio_jeu=$(mediane "$dossier/jeu.kio")
read -r rapport_temps rapport_memoire depasse < <(LC_ALL=C awk -v a="$ms_jeu" -v b="$ms_vide" -v c="$kio_jeu" \
    -v d="$kio_vide" -v o="$objectif" 'BEGIN { rt = a / b; rm = c / d; print rt, rm, (rt > o || rm > o) }')
echo
echo "Médianes sur $repetitions tours :"
printf '  %10s    %10s\n' image crête
printf '  %10s ms %10s Kio   %s\n' "$(fr "$ms_vide" 2)" "$(fr "$kio_vide")" "fenêtre vide"
printf '  %10s ms %10s Kio   %s\n' "$(fr "$ms_jeu" 2)" "$(fr "$kio_jeu")" "Le Quelorin, grille vue"
printf '  %10s    %10s       rapport jeu / vide (objectif : %s au plus)\n' "$(fr "$rapport_temps" 3)" \
    "$(fr "$rapport_memoire" 3)" "$(fr "$objectif")"
((depasse == 0)) || echo "  Au-delà de l'objectif."
