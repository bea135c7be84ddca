#!/usr/bin/env bash
# Six cents parties dans une vraie fenêtre, boîtes de fin peintes : la mémoire
# ne grandit plus (tests/tst_memoire_fenetre.cpp), sous un Xvfb à nous.
# Usage : memoire_fenetre.sh CHEMIN/tst_memoire_fenetre
set -euo pipefail

source "$(dirname "$0")/commun.sh"

demarrer_xvfb
# Sans le cache par fil de la glibc (tcache) : les blocs qu'il garde pour les
# réutiliser comptent comme occupés dans mallinfo2, et il se remplit peu à peu.
GLIBC_TUNABLES=glibc.malloc.tcache_count=0 "$1"
