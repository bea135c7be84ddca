#!/usr/bin/env bash
# Construit Le Quelorin dans build/ et lance le jeu.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/commun.sh

installer_paquets "${PAQUETS_JEU[@]}"
construire build
exec build/quelorin
