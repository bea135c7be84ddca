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

installer_paquets "${PAQUETS_JEU[@]}" "${PAQUETS_TESTS[@]}"
construire build
ctest --test-dir build --output-on-failure -j"$(nproc)"

# Les mêmes tests sous AddressSanitizer et UndefinedBehaviorSanitizer : tout rapport
# les fait échouer. Valgrind, les mesures, la vérification des images et les tests du
# paquet (qui construisent à part, sans sanitiseurs) n'ont rien à y faire.
construire build-asan -DQUELORIN_SANITISEURS=ON
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE '^(valgrind|benchmark|art|paquet)$'
