#!/usr/bin/env bash
# Construit le jeu dans build/ et le lance.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/commun.sh

installer_paquets "${PAQUETS_JEU[@]}"
# Le jeu seul : les tests se construisent avec ./test.sh.
configurer build
compiler build "Construction du jeu dans build/" quelorin
exec build/quelorin
