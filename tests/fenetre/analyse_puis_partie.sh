#!/usr/bin/env bash
# Après l'analyse, la partie suivante reçoit toutes ses touches, dans une vraie
# fenêtre sous openbox : une partie gagnée par H puis Entrée, la boîte de fin
# fermée par Entrée, A, Échap, Ctrl+N, puis 1 1 1 1 1 et Entrée. Les pions de
# la ligne 1 paraissent, sans boîte (« Vous devez remplir… » dirait que des
# touches se sont perdues). Quatre parties de suite, les dernières touches
# tapées au pas (xdotool), puis d'un seul tenant (rafale.py).
# Usage : analyse_puis_partie.sh CHEMIN/quelorin [PARTIES]
set -euo pipefail

jeu=$1
parties=${2:-4}
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

echec() { echec_du_jeu "$@"; }

boite() { boite_vue=$(xdotool search --onlyvisible --name '^quelorin$' 2>/dev/null | head -n 1) && [ -n "$boite_vue" ]; }
analyse() { analyse_vue=$(xdotool search --onlyvisible --name '^Analyse de la partie$' 2>/dev/null | head -n 1) && [ -n "$analyse_vue" ]; }
clavier_a() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Le premier pion (ou le tiret) de la ligne r (0..15) est peint.
ligne_marquee() { [ "$(pixel_ecran $((X + 203)) $((Y + 28 + 35 * $1)))" != 12,88,12 ]; }
marquee_ou_finie() { boite || ligne_marquee "$1"; }

demarrer_xvfb
demarrer_gestionnaire_fenetres
lancer_jeu "$jeu"
plateau=$fenetre
xdotool windowactivate --sync "$plateau" 2>/dev/null || true
attendre_que 10 clavier_a "$plateau" || echec "le plateau n'a pas le clavier au lancement"

premiere=0 # la première ligne encore vide de la partie en cours
for partie in $(seq 1 "$parties"); do
    for n in $(seq "$premiere" 15); do
        boite && break
        xdotool key h Return
        attendre_que 10 marquee_ou_finie "$n" || echec "partie $partie : H puis Entrée n'ont pas marqué la ligne $((n + 1))"
    done
    attendre_que 10 boite || echec "partie $partie : pas de boîte de fin"
    xdotool key Return
    attendre_que 10 eval '! boite' || echec "partie $partie : Entrée n'a pas fermé la boîte de fin"
    attendre_que 10 clavier_a "$plateau" || echec "partie $partie : le clavier n'est pas revenu au plateau après la boîte"
    sleep 0.3 # le joueur regarde le plateau : la fenêtre d'analyse se prépare
    xdotool key a
    attendre_que 10 analyse || echec "partie $partie : A n'a pas ouvert l'analyse"
    attendre_que 10 clavier_a "$analyse_vue" || echec "partie $partie : l'analyse n'a pas pris le clavier"
    xdotool key Escape
    attendre_que 10 eval '! analyse' || echec "partie $partie : Échap n'a pas fermé l'analyse"
    attendre_que 10 clavier_a "$plateau" || echec "partie $partie : le clavier n'est pas revenu au plateau après l'analyse"
    sleep 0.3 # une autre se prépare, cachée
    if ((partie % 2)); then
        xdotool key ctrl+n 1 1 1 1 1 Return
    else
        rafale ctrl+n 1*5 Return
    fi
    attendre_que 10 marquee_ou_finie 0 || echec "partie $partie : pas de pions sur la ligne 1 après Ctrl+N, 1 1 1 1 1, Entrée"
    sleep 0.3 # une boîte demandée à tort se montre
    import -window root "$dossier/ecran.png"
    ! boite || echec "partie $partie : une boîte après Ctrl+N, 1 1 1 1 1, Entrée (des touches perdues)"
    ligne_marquee 0 || echec "partie $partie : la ligne 1 n'est pas marquée"
    premiere=1
done
cp "$dossier/ecran.png" "${TMPDIR:-/tmp}/quelorin-analyse-puis-partie.png"
echo "Après l'analyse : $parties parties, chacune a reçu toutes ses touches."
