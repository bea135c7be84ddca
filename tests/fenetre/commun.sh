# Partagé par les tests en vraie fenêtre : dossier temporaire, Xvfb à nous,
# lancement du jeu (scripts/xvfb.sh). Chaque script peut définir echec().
# shellcheck shell=bash
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
