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

# echec_du_jeu MESSAGE… : l'échec d'un test qui pilote le jeu, avec la capture de
# tout l'écran et la fin de ce qu'ont écrit le serveur X et le jeu. Un script la
# prend pour échec() par « echec() { echec_du_jeu "$@"; } ».
echec_du_jeu() {
    echo "ÉCHEC : $*" >&2
    import -window root "${TMPDIR:-/tmp}/quelorin-echec.png" 2>/dev/null \
        && echo "Capture : ${TMPDIR:-/tmp}/quelorin-echec.png" >&2
    [ -f "$dossier/xvfb.log" ] && tail -n 5 "$dossier/xvfb.log" >&2
    [ -f "$dossier/jeu.log" ] && sed 's/^/  jeu : /' "$dossier/jeu.log" | tail -n 20 >&2
    exit 1
}

# Des touches et des clics d'un seul tenant, par XTEST (mots de rafale.py).
rafale() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/rafale.py" "$@"; }
# double_clic_main BOUTON X Y : un double-clic au pas d'une main, le second appui
# après la fin du glisser que lance le premier (double_clic.py).
double_clic_main() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/double_clic.py" "$@"; }
# Le jeu lancé par lancer_jeu tourne encore, ou s'est terminé.
vivant() { kill -0 "$jeu_pid" 2>/dev/null; }
fini() { ! vivant; }
# Le nombre de fenêtres visibles du jeu.
fenetres_du_jeu() { { xdotool search --onlyvisible --pid "$jeu_pid" 2>/dev/null || true; } | wc -l; }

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
