# Partagé par les tests en vraie fenêtre, ceux du paquet et le banc de démarrage :
# dossier temporaire et processus lancés, nettoyés à la sortie quoi qu'il arrive ;
# Xvfb à nous ; attente d'une condition, d'une fenêtre, du jeu peint.
# Le script qui le lit peut définir echec() avant ou après ; sinon, celui d'ici sert.
# shellcheck shell=bash

dossier=$(mktemp -d)
# Construction instrumentée : des piles complètes, pour que tests/lsan.supp reconnaisse
# la fonction fautive d'une fuite des bibliothèques du système à la sortie du jeu.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"; fi
pids=()
# signaler SIGNAL PID… : envoie le signal à ceux de ces processus que ce script a
# lancés et qui tournent encore. Le numéro d'un processus fini resservira : sur une
# machine chargée, en quelques secondes, à un Xvfb ou un xdotool d'un autre test,
# auquel on ne doit pas toucher.
signaler() {
    local signal=$1 pid
    shift
    for pid in "$@"; do
        if [ "$(awk '/^PPid:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)" = "$$" ]; then
            kill "-$signal" "$pid" 2>/dev/null || true
        fi
    done
}
nettoyer() {
    local pid
    signaler TERM "${pids[@]}"
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$dossier"
}
trap nettoyer EXIT

declare -F echec >/dev/null || echec() {
    echo "ÉCHEC ($(basename "$0")) : $*" >&2
    exit 1
}

# demarrer_xvfb [GÉOMÉTRIE [options de Xvfb…]] : un serveur X à nous, sur le premier
# numéro libre (1280x1024x24 par défaut) ; DISPLAY le désigne ensuite. Sans -noreset,
# le serveur se réinitialise quand son dernier client s'en va, et le jeu relancé
# juste après (Quitter, puis un nouveau jeu) trouvait l'affichage fermé.
demarrer_xvfb() {
    local geometrie=${1:-1280x1024x24} fd numero
    (($# == 0)) || shift
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "$geometrie" -nolisten tcp -noreset "$@" >"$dossier/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 20 -u "$fd" numero || { cat "$dossier/xvfb.log" >&2; echec "Xvfb n'a pas démarré"; }
    exec {fd}<&-
    export DISPLAY=":$numero"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # Ce que les programmes lancés écrivent pour eux (journal d'openbox, réglages de
    # dconf) reste dans notre dossier, pas dans celui de l'utilisateur.
    export XDG_RUNTIME_DIR="$dossier" XDG_CACHE_HOME="$dossier/cache" XDG_CONFIG_HOME="$dossier/config"
}

# Un gestionnaire de fenêtres (openbox) sur ce serveur : cadres, barre de titre, placement.
demarrer_gestionnaire_fenetres() {
    openbox --sm-disable >"$dossier/openbox.log" 2>&1 &
    pids+=($!)
    attendre_que 10 wm_present || echec "le gestionnaire de fenêtres n'a pas démarré"
}
wm_present() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# attendre_que SECONDES COMMANDE… : relance la commande jusqu'à ce qu'elle réussisse ;
# faux si elle échoue encore au bout du délai.
attendre_que() {
    local limite=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < limite)) || return 1
        sleep 0.05
    done
}

# attendre_fenetre MOTIF [PID] : attend une fenêtre visible dont le titre suit le
# motif, et la met dans fenetre ; faux au bout de 20 s ou si le processus PID s'arrête.
attendre_fenetre() {
    local motif=$1 pid=${2:-} limite=$((SECONDS + 20))
    fenetre=""
    until fenetre=$(xdotool search --onlyvisible --name "$motif" 2>/dev/null | head -n 1) && [ -n "$fenetre" ]; do
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
        ((SECONDS < limite)) || return 1
        sleep 0.05
    done
}

# pixel_ecran X Y : « r,g,b » du point (X, Y) de l'écran.
pixel_ecran() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null \
        | sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# lancer_jeu CHEMIN : lance le jeu et attend sa fenêtre, grille peinte ; jeu_pid
# désigne son processus, fenetre, X et Y sa fenêtre.
lancer_jeu() {
    "$1" >"$dossier/jeu.log" 2>&1 &
    jeu_pid=$!
    pids+=("$jeu_pid")
    attendre_fenetre '^Le Quelorin$' "$jeu_pid" || { cat "$dossier/jeu.log" >&2; echec "la fenêtre du jeu n'est pas apparue"; }
    attendre_que 20 grille_peinte || echec "la grille du jeu n'a pas été peinte"
}

# place_fenetre FENÊTRE : « gauche haut largeur hauteur » de sa zone cliente à
# l'écran, lus par xwininfo (xdotool compte mal le cadre d'un gestionnaire de fenêtres).
place_fenetre() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { l = $NF } /^ *Height/ { h = $NF } END { print x, y, l, h }'
}

# La grille se peint à la première peinture : sa dernière alvéole n'a plus ni le
# noir d'une fenêtre pas encore peinte, ni le vert du fond. Le point suit l'échelle
# de la fenêtre (336 pixels de large sur un écran à 100 %). Relit X et Y au passage.
grille_peinte() {
    local largeur vu
    read -r X Y largeur _ < <(place_fenetre "$fenetre")
    [ -n "$largeur" ] || return 1
    vu=$(pixel_ecran $((X + 170 * largeur / 336)) $((Y + 550 * largeur / 336)))
    [ -n "$vu" ] && [ "$vu" != 0,0,0 ] && [ "$vu" != 12,88,12 ]
}
