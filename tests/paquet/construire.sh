#!/usr/bin/env bash
# Construction réservée aux tests du paquet : le jeu seul, sans tests, dans un
# dossier à elle, configurée la première fois puis mise à jour. Seule la cible
# du jeu est construite, comme par ./run.sh : installer et empaqueter ne doivent
# rien demander de plus.
# Usage : construire.sh SOURCES DOSSIER [TYPE_DE_CONSTRUCTION]
set -euo pipefail

sources=$1
construction=$2
type=${3:-RelWithDebInfo}
if [ ! -f "$construction/build.ninja" ]; then
    mkdir -p "$construction"
    cmake -S "$sources" -B "$construction" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE="$type" \
        >"$construction/configuration.log" 2>&1 \
        || { cat "$construction/configuration.log" >&2; echo "ÉCHEC : configuration de $construction" >&2; exit 1; }
fi
# Quatre compilations à la fois : ctest en compte autant pour ce test (cmake/Paquet.cmake).
cmake --build "$construction" --target quelorin -j 4 -- --quiet
