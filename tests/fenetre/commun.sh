# Partagé par les tests en vraie fenêtre : dossier temporaire, Xvfb à nous,
# lancement du jeu (scripts/xvfb.sh). Un script peut redéfinir echec() après.
# shellcheck shell=bash

# L'échec garde la dernière capture d'écran, s'il y en a une.
echec() {
    echo "ÉCHEC : $*" >&2
    [ -f "$dossier/ecran.png" ] && cp "$dossier/ecran.png" "${TMPDIR:-/tmp}/quelorin-echec.png" \
        && echo "Capture : ${TMPDIR:-/tmp}/quelorin-echec.png" >&2
    exit 1
}

# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
