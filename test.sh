#!/usr/bin/env bash
# Construit Le Quelorin et passe tous ses tests.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/commun.sh

PAQUETS_TESTS=(xvfb xauth xdotool x11-apps x11-utils openbox imagemagick librsvg2-bin)
# Rafales de touches par XTEST (tests/fenetre/rafale.py), dispositions du clavier (setxkbmap).
PAQUETS_TESTS+=(python3-xlib x11-xkb-utils xkb-data)
# Lecteur d'écran simulé : bus de session, bus d'accessibilité, client AT-SPI.
PAQUETS_TESTS+=(dbus at-spi2-core python3-pyatspi)
# Le vrai lecteur d'écran, sa synthèse vocale et son module (tests/fenetre/orca_partie.sh).
PAQUETS_TESTS+=(orca speech-dispatcher speech-dispatcher-espeak-ng)
# Installation, paquet Debian et ressources Windows (tests/paquet).
PAQUETS_TESTS+=(desktop-file-utils appstream lintian dpkg-dev file man-db cpp
    binutils-mingw-w64-x86-64 icoutils libxml2-utils)
# Session sous valgrind (tests/session_valgrind.cpp).
PAQUETS_TESTS+=(valgrind)
# La sonde du banc des réactions (bench/sonde_reactions.cpp) : Xlib, XTEST, MIT-SHM.
PAQUETS_TESTS+=(libx11-dev libxext-dev libxtst-dev)

installer_paquets "${PAQUETS_JEU[@]}" "${PAQUETS_TESTS[@]}"

# Deux suites côte à côte : la construction ordinaire (build/) et la même sous
# AddressSanitizer et UndefinedBehaviorSanitizer (build-asan/), où tout rapport fait
# échouer le test. Valgrind, les mesures, la vérification des images et les tests du
# paquet (qui construisent à part, sans sanitiseurs) n'ont rien à faire dans la
# seconde. « ./test.sh build-asan » (ou « build ») ne mène que celle-là, sur toute la
# machine. À deux, les constructions se font d'abord, ensemble : l'instrumentée, deux
# fois plus lourde, sur les deux tiers des cœurs, l'ordinaire sur le reste, pour
# qu'elles finissent à peu près ensemble ; puis les deux suites de tests ensemble,
# aucun test en vraie fenêtre ne tournant sous une compilation. Chaque suite de tests
# prend alors les deux tiers des cœurs : à deux, elles occupent la machine sans
# affamer les tests en vraie fenêtre, qui comptent chacun pour deux.
suites=("$@")
((${#suites[@]})) || suites=(build build-asan)
for dossier in "${suites[@]}"; do
    case $dossier in
    build | build-asan) ;;
    *) echo "Usage : $0 [build] [build-asan] (les deux par défaut)" >&2; exit 2 ;;
    esac
done
if ((${#suites[@]} == 1)); then
    declare -A compilations=([build]=$(nproc) [build-asan]=$(nproc))
    essais=$(nproc)
else
    tiers=$((($(nproc) + 2) / 3))
    declare -A compilations=([build]=$tiers [build-asan]=$(($(nproc) - tiers + 1)))
    essais=$((($(nproc) * 2 + 2) / 3))
fi
declare -A options=([build]="" [build-asan]=-DQUELORIN_SANITISEURS=ON)
# Les mesures (étiquette benchmark) attendent la fin des deux suites : elles tournent
# ensuite seules, une à une, sur une machine au repos.
declare -A exclus=([build]='^benchmark$' [build-asan]='^(valgrind|benchmark|art|paquet)$')
construction() { # DOSSIER
    local dossier=$1 debut=$SECONDS
    # shellcheck disable=SC2086
    configurer "$dossier" ${options[$dossier]}
    TRAVAUX=${compilations[$dossier]} compiler "$dossier" construction
    echo "construit en $((SECONDS - debut)) s"
}
suite() { # DOSSIER
    local dossier=$1 debut=$SECONDS
    ctest --test-dir "$dossier" --output-on-failure -j"$essais" ${exclus[$dossier]:+-LE "${exclus[$dossier]}"} 2>&1 \
        | suivre tests
    echo "tests passés en $((SECONDS - debut)) s"
}
prefixer() { sed -u "s/^/[$1] /"; }
echecs=()
# etape FONCTION : la lance pour chaque suite, côte à côte, chacune ses lignes
# préfixées de son dossier ; s'arrête si l'une échoue.
etape() {
    local dossier pids=()
    for dossier in "${suites[@]}"; do
        "$1" "$dossier" 2>&1 | prefixer "$dossier" &
        pids+=($!)
    done
    local i
    for i in "${!suites[@]}"; do
        wait "${pids[$i]}" || echecs+=("${suites[$i]}")
    done
    ((${#echecs[@]} == 0)) && return 0
    echo "ÉCHEC dans ${echecs[*]} (voir plus haut), après $SECONDS s." >&2
    exit 1
}

mesures() {
    local debut=$SECONDS
    ctest --test-dir build --output-on-failure -L '^benchmark$' 2>&1 | suivre mesures || return 1
    echo "mesures passées en $((SECONDS - debut)) s"
}

etape construction
etape suite
if [[ " ${suites[*]} " == *" build "* ]]; then
    mesures 2>&1 | prefixer build || { echo "ÉCHEC des mesures dans build (voir plus haut), après $SECONDS s." >&2; exit 1; }
fi
echo "Tout est construit et passé en $SECONDS s."
