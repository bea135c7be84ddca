#!/usr/bin/env bash
# Des parties entières au clavier seul, à l'oreille : le vrai lecteur d'écran Orca
# écoute le jeu sous Xvfb, avec son bus de session, le bus AT-SPI et
# speech-dispatcher sur une sortie son nulle. Le joueur (joueur_oreille.py) ne
# connaît de chaque ligne que ce qu'Orca en a dit, et doit gagner ; puis il entend
# un nombre de lignes refusé, et perd sur 6 lignes en entendant la combinaison
# cachée avec la boîte de défaite, les conseils (C) ouverts à la troisième ligne,
# puis rejoue par Ctrl+R le numéro entendu avec elle (un numéro refusé d'abord)
# et la gagne en une ligne. Chaque moitié vérifie aussi que chaque chose se dit
# une fois, et à son heure (touches, menu refermé, touche refusée, tableau,
# conseils après Ok, partie rejouée).
# Usage : orca_partie.sh CHEMIN/quelorin gagnee|perdue (l'une ou l'autre moitié, que
# ctest lance côte à côte)
set -euo pipefail

if [ "${QUELORIN_BUS_A_NOUS:-}" != 1 ]; then
    exec env QUELORIN_BUS_A_NOUS=1 dbus-run-session -- "$0" "$@"
fi

jeu=$1
moitie=$2
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

echec() {
    echo "ÉCHEC : $*" >&2
    if [ -f "$dossier/orca.log" ]; then
        echo "--- dit par Orca :" >&2
        grep -a "SPEECH OUTPUT" "$dossier/orca.log" | tail -n 40 >&2 || true
    fi
    cp "$dossier/orca.log" "${TMPDIR:-/tmp}/quelorin-orca.log" 2>/dev/null \
        && echo "Journal d'Orca : ${TMPDIR:-/tmp}/quelorin-orca.log" >&2
    exit 1
}

# Orca, et parfois speech-dispatcher, ne s'arrêtent pas sur SIGTERM : on les arrête pour de bon.
orca_pid=""
parole_pid=""
arreter() {
    # shellcheck disable=SC2086
    signaler KILL $orca_pid $parole_pid
    nettoyer
}
trap arreter EXIT

demarrer_xvfb

# Un utilisateur neuf : maison, réglages et locale à lui.
export HOME="$dossier/maison"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

# speech-dispatcher à nous, sur une socket à nous ; le son part dans le vide.
cp -r /etc/speech-dispatcher "$dossier/speechd"
printf 'AudioOutputMethod "alsa"\nLogDir "%s"\n' "$dossier" >>"$dossier/speechd/speechd.conf"
speech-dispatcher -s -t 0 -c unix_socket -S "$dossier/speechd.sock" -C "$dossier/speechd" \
    >"$dossier/speechd.out" 2>&1 &
parole_pid=$!
export SPEECHD_ADDRESS="unix_socket:$dossier/speechd.sock"
attendre_que 5 test -S "$dossier/speechd.sock" || echec "speech-dispatcher n'a pas démarré : $(cat "$dossier/speechd.out")"

allumer_accessibilite

# Orca tel qu'installé, à deux détails près : son journal est écrit ligne à ligne
# (il l'ouvre avec un simple open(…, 'w')), et il ignore les Orca d'autres sessions.
# Il parle français, avec la voix française, comme pour un joueur francophone : ses
# messages (gettext) et la langue de sa voix suivent LANGUAGE et LC_ALL, lus tels quels,
# sans que la locale fr_FR ait à être installée ; le jeu garde la sienne.
sed -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
    -e "s/^    if otherOrcas():/    if False:/" /usr/bin/orca >"$dossier/lancer-orca"
grep -q "buffering=1" "$dossier/lancer-orca" || echec "lancement d'Orca inattendu dans /usr/bin/orca"
LANGUAGE=fr LC_ALL=fr_FR.UTF-8 /usr/bin/python3 "$dossier/lancer-orca" --debug-file "$dossier/orca.log" \
    >"$dossier/orca.out" 2>&1 &
orca_pid=$!
attendre_que 10 grep -aq "SPEECH OUTPUT" "$dossier/orca.log" || echec "Orca n'a rien dit au démarrage : $(tail -n 5 "$dossier/orca.out")"

lancer_jeu "$jeu"
xdotool windowfocus --sync "$fenetre"

/usr/bin/python3 "$ici/joueur_oreille.py" "$dossier/orca.log" "$fenetre" "$moitie" || echec "la partie à l'oreille n'est pas allée au bout"
