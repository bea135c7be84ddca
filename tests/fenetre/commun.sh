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

# Comme un bureau dont le lecteur d'écran est allumé, dans le bus de session du
# script (dbus-run-session) : le bus d'accessibilité que ce bus lance connaît notre
# écran et son dossier (XDG_RUNTIME_DIR) ; sinon il prendrait ~/.cache/at-spi, où
# deux tests lancés ensemble se voleraient leur bus.
allumer_accessibilite() {
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR XDG_CACHE_HOME XDG_CONFIG_HOME HOME \
        || echec "le bus de session n'accepte pas l'environnement (paquet dbus-bin)"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null \
        || echec "le bus d'accessibilité ne répond pas (paquet at-spi2-core)"
}
