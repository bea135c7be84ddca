#!/usr/bin/env bash
# Construit Le Quelorin et passe tous ses tests.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/commun.sh

PAQUETS_TESTS=(xvfb xauth xdotool x11-apps x11-utils openbox imagemagick librsvg2-bin)
# Lecteur d'écran simulé : bus de session, bus d'accessibilité, client AT-SPI.
PAQUETS_TESTS+=(dbus at-spi2-core python3-pyatspi)
# Le vrai lecteur d'écran, sa synthèse vocale et son module (tests/fenetre/orca_partie.sh).
PAQUETS_TESTS+=(orca speech-dispatcher speech-dispatcher-espeak-ng)
# Installation, paquet Debian et ressources Windows (tests/paquet).
PAQUETS_TESTS+=(desktop-file-utils appstream lintian dpkg-dev file man-db cpp
    binutils-mingw-w64-x86-64 icoutils libxml2-utils)
# Session sous valgrind (tests/session_valgrind.cpp).
PAQUETS_TESTS+=(valgrind)

installer_paquets "${PAQUETS_JEU[@]}" "${PAQUETS_TESTS[@]}"

# Deux suites côte à côte, chacune construite sur la moitié des cœurs : les tests de
# l'une tournent pendant que l'autre se construit encore. La seconde reprend les
# tests sous AddressSanitizer et UndefinedBehaviorSanitizer : tout rapport les fait
# échouer. Valgrind, les mesures, la vérification des images et les tests du paquet
# (qui construisent à part, sans sanitiseurs) n'ont rien à y faire.
moitie=$((($(nproc) + 1) / 2))
# Deux tiers des cœurs pour les tests de chaque suite : à deux, elles occupent la
# machine sans affamer les tests en vraie fenêtre, qui comptent chacun pour deux.
essais=$((($(nproc) * 2 + 2) / 3))
suite() { # DOSSIER "options cmake" [options ctest…]
    local dossier=$1 options=$2 debut=$SECONDS
    shift 2
    # shellcheck disable=SC2086
    TRAVAUX=$moitie construire "$dossier" $options
    echo "construit en $((SECONDS - debut)) s"
    debut=$SECONDS
    ctest --test-dir "$dossier" --output-on-failure -j"$essais" "$@"
    echo "tests passés en $((SECONDS - debut)) s"
}
suite build "" 2>&1 | sed -u 's/^/[build] /' &
ordinaire=$!
suite build-asan -DQUELORIN_SANITISEURS=ON -LE '^(valgrind|benchmark|art|paquet)$' 2>&1 | sed -u 's/^/[build-asan] /' &
instrumentee=$!
echecs=()
wait "$ordinaire" || echecs+=(build)
wait "$instrumentee" || echecs+=(build-asan)
if ((${#echecs[@]})); then
    echo "ÉCHEC dans ${echecs[*]} (voir plus haut), après $SECONDS s." >&2
    exit 1
fi
echo "Tout est construit et passé en $SECONDS s."
