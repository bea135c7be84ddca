#!/usr/bin/env bash
# Ce qu'entend un lecteur d'écran : le jeu tourne dans une vraie fenêtre sous
# Xvfb, avec le bus d'accessibilité AT-SPI ; un client AT-SPI note les
# changements annoncés pendant qu'on pose une boule et qu'on valide la ligne.
# Usage : lecteur_ecran.sh CHEMIN/quelorin
set -euo pipefail

if [ "${QUELORIN_BUS_A_NOUS:-}" != 1 ]; then
    # Un bus de session à nous, pour ne rien envoyer à celui du bureau.
    exec env QUELORIN_BUS_A_NOUS=1 dbus-run-session -- "$0" "$@"
fi

jeu=$1
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

# L'échec dit aussi ce qu'a écrit le jeu, s'il tourne encore, et garde l'écran.
echec() {
    echo "ÉCHEC : $*" >&2
    echo "--- entendu :" >&2
    cat "$dossier/entendu.txt" >&2 || true
    if [ -n "${jeu_pid:-}" ]; then
        echo "--- le jeu $(kill -0 "$jeu_pid" 2>/dev/null && echo tourne encore || echo "s'est arrêté") ; il a écrit :" >&2
        cat "$dossier/jeu.log" >&2 || true
        import -window root "${TMPDIR:-/tmp}/quelorin-echec.png" 2>/dev/null \
            && echo "Capture : ${TMPDIR:-/tmp}/quelorin-echec.png" >&2
    fi
    exit 1
}

demarrer_xvfb

allumer_accessibilite

# entendu MOTIF : le client AT-SPI a noté une annonce qui suit le motif.
entendu() { grep -qE "$1" "$dossier/entendu.txt" 2>/dev/null; }
# Dans les 15 secondes : au lancement, le client lit d'abord les noms des 80 alvéoles,
# un aller-retour sur le bus chacun, lents sous la construction instrumentée et chargée.
attendre() { attendre_que 15 entendu "$1"; }

/usr/bin/python3 "$ici/ecoute_atspi.py" >"$dossier/entendu.txt" 2>"$dossier/ecoute.log" &
pids+=($!)
attendre '^prêt' || echec "le client AT-SPI n'a pas démarré : $(cat "$dossier/ecoute.log")"

lancer_jeu "$jeu"
# La fenêtre a pris la main (le plateau dit ses touches) avant le premier clic.
attendre $'accessible-description\tLigne 1, alvéole 1 : vide\tTouches' || echec "la fenêtre du jeu n'a pas pris la main"

# Une boule rouge, puis quatre vertes, au double-clic, chacune annoncée avant la
# suivante ; puis Entrée.
double_clic_main 1 $((X + 103)) $((Y + 679))
attendre $'accessible-name\tLigne 1, alvéole 1 : rouge' || echec "la boule posée n'a pas été annoncée"
for n in 2 3 4 5; do
    double_clic_main 1 $((X + 151)) $((Y + 679))
    attendre $'accessible-name\tLigne 1, alvéole '"$n"' : verte' || echec "la boule posée en alvéole $n n'a pas été annoncée"
done
xdotool windowfocus --sync "$fenetre" key Return

attendre $'accessible-name\tLigne 1 : [^\t]*(pion|aucune bonne couleur)' || echec "la réponse de la ligne n'a pas été annoncée"

echo "Lecteur d'écran : boules posées et réponse de la ligne annoncées par AT-SPI."
