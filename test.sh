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
# seconde. Les deux constructions d'abord, ensemble : l'instrumentée, deux fois plus
# lourde, sur les deux tiers des cœurs, l'ordinaire sur le reste, pour qu'elles
# finissent à peu près ensemble ; puis les deux suites de tests ensemble, aucun test
# en vraie fenêtre ne tournant sous une compilation. Chaque suite de tests prend les
# deux tiers des cœurs : à deux, elles occupent la machine sans affamer les tests en
# vraie fenêtre, qui comptent chacun pour deux.
tiers=$((($(nproc) + 2) / 3))
essais=$((($(nproc) * 2 + 2) / 3))
construction() { # DOSSIER COMPILATIONS [options cmake…]
    local dossier=$1 compilations=$2 debut=$SECONDS
    shift 2
    TRAVAUX=$compilations construire "$dossier" "$@"
    echo "construit en $((SECONDS - debut)) s"
}
suite() { # DOSSIER [options ctest…]
    local dossier=$1 debut=$SECONDS
    shift
    ctest --test-dir "$dossier" --output-on-failure -j"$essais" "$@"
    echo "tests passés en $((SECONDS - debut)) s"
}
prefixer() { sed -u "s/^/[$1] /"; }
echecs=()
finir() { wait "$2" || echecs+=("$1"); } # NOM PID
bilan() {
    ((${#echecs[@]} == 0)) && return 0
    echo "ÉCHEC dans ${echecs[*]} (voir plus haut), après $SECONDS s." >&2
    exit 1
}

construction build "$tiers" 2>&1 | prefixer build &
ordinaire=$!
construction build-asan $(($(nproc) - tiers + 1)) -DQUELORIN_SANITISEURS=ON 2>&1 | prefixer build-asan &
instrumentee=$!
finir build "$ordinaire"
finir build-asan "$instrumentee"
bilan

suite build 2>&1 | prefixer build &
ordinaire=$!
suite build-asan -LE '^(valgrind|benchmark|art|paquet)$' 2>&1 | prefixer build-asan &
instrumentee=$!
finir build "$ordinaire"
finir build-asan "$instrumentee"
bilan
echo "Tout est construit et passé en $SECONDS s."
