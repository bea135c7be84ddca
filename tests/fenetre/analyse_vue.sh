#!/usr/bin/env bash
# L'analyse d'une partie dans une vraie fenêtre, à 100 % puis à 200 % : une
# partie jouée au clavier (deux fois 1 1 1 1 1, la seconde contredit la
# première, puis l'indice jusqu'à la fin), A, une capture de la fenêtre
# d'analyse ; ses barres sont comparées au tableau lu par AT-SPI.
# Usage : analyse_vue.sh CHEMIN/quelorin
set -euo pipefail

if [ "${QUELORIN_BUS_A_NOUS:-}" != 1 ]; then
    exec env QUELORIN_BUS_A_NOUS=1 dbus-run-session -- "$0" "$@"
fi

jeu=$1
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

boite_de_fin() { xdotool search --onlyvisible --name '^quelorin$' >/dev/null 2>&1; }
# Le premier pion (ou le tiret) de la ligne r (0..15) est peint.
ligne_marquee() { [ "$(pixel_ecran $((X + 203 * QT_SCALE_FACTOR)) $((Y + (28 + 35 * $1) * QT_SCALE_FACTOR)))" != 12,88,12 ]; }
marquee_ou_finie() { boite_de_fin || ligne_marquee "$1"; }
analyse_ouverte() { analyse=$(xdotool search --onlyvisible --name '^Analyse de la partie$' 2>/dev/null | head -n 1) && [ -n "$analyse" ]; }

# vue ÉCHELLE : une partie, l'analyse, sa capture mesurée.
vue() {
    local echelle=$1 n
    export QT_SCALE_FACTOR=$echelle
    lancer_jeu "$jeu"
    xdotool windowfocus --sync "$fenetre"
    for n in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
        boite_de_fin && break
        if ((n < 2)); then xdotool key 1 1 1 1 1 Return; else xdotool key h Return; fi
        attendre_que 10 marquee_ou_finie "$n" || echec "à $echelle : la ligne $((n + 1)) n'a pas été marquée"
    done
    attendre_que 10 boite_de_fin || echec "à $echelle : la partie ne s'est pas finie"
    xdotool key Return
    attendre_que 10 eval '! boite_de_fin' || echec "à $echelle : la boîte de fin ne s'est pas fermée"
    xdotool windowfocus --sync "$fenetre" key a
    attendre_que 10 analyse_ouverte || echec "à $echelle : A n'a pas ouvert l'analyse"
    sleep 0.5 # sa première peinture
    import -window root "$dossier/ecran.png"
    import -window "$analyse" "$dossier/analyse-$echelle.png"
    convert "$dossier/analyse-$echelle.png" -depth 8 "$dossier/analyse.ppm"
    /usr/bin/python3 "$ici/mesure_analyse.py" "$dossier/analyse.ppm" || echec "à $echelle : graphique faux"
    xdotool key ctrl+q
    attendre_que 10 eval '! analyse_ouverte' || echec "à $echelle : Ctrl+Q n'a pas tout fermé"
}

demarrer_xvfb 1280x1024x24
allumer_accessibilite
vue 1

# Un second serveur, assez grand pour le plateau à 200 %.
demarrer_xvfb 2560x1600x24
allumer_accessibilite
vue 2

echo "Analyse : graphique fidèle au tableau, à 100 % et à 200 %."
