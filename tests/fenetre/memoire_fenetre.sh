#!/usr/bin/env bash
# Six cents parties dans une vraie fenêtre, boîtes de fin peintes : la mémoire
# ne grandit plus (tests/tst_memoire_fenetre.cpp), sous un Xvfb à nous.
# Usage : memoire_fenetre.sh CHEMIN/tst_memoire_fenetre
set -euo pipefail

source "$(dirname "$0")/commun.sh"

demarrer_xvfb
"$1"
