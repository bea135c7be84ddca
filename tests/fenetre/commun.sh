# Partagé par les tests en vraie fenêtre : dossier temporaire, Xvfb à nous,
# lancement du jeu. Chaque script définit echec() avant d'appeler ces fonctions.
# shellcheck shell=bash

dossier=$(mktemp -d)
# Construction instrumentée : des piles complètes, pour que tests/lsan.supp reconnaisse
# la fonction fautive d'une fuite des bibliothèques du système à la sortie du jeu.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"; fi
pids=()
nettoyer() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$dossier"
}
trap nettoyer EXIT

# demarrer_xvfb [GEOMETRIE] : un serveur X à nous (1280x1024x24 sauf autre géométrie),
# sur le premier numéro libre ; DISPLAY le désigne ensuite.
demarrer_xvfb() {
    local fd numero
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${1:-1280x1024x24}" -nolisten tcp >"$dossier/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 10 -u "$fd" numero || echec "Xvfb n'a pas démarré"
    export DISPLAY=":$numero"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR="$dossier"
}

# Un gestionnaire de fenêtres (openbox) sur ce serveur : cadres, barre de titre, placement.
demarrer_gestionnaire_fenetres() {
    openbox --sm-disable >"$dossier/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echec "le gestionnaire de fenêtres n'a pas démarré"
}

# lancer_jeu CHEMIN : lance le jeu et attend sa fenêtre ; fenetre, X et Y la décrivent.
lancer_jeu() {
    "$1" >"$dossier/jeu.log" 2>&1 &
    pids+=($!)
    fenetre=""
    for _ in $(seq 100); do
        fenetre=$(xdotool search --onlyvisible --name '^Le Quelorin$' 2>/dev/null | head -n 1) && [ -n "$fenetre" ] && break
        sleep 0.1
    done
    [ -n "$fenetre" ] || echec "la fenêtre du jeu n'est pas apparue"
    eval "$(xdotool getwindowgeometry --shell "$fenetre")"
    sleep 0.5
}
