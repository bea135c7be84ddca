#!/usr/bin/env bash
# Les touches des couleurs par leur place sur le clavier, dans une vraie fenêtre,
# sous deux dispositions (setxkbmap us, puis fr) : chaque touche du tableau est
# frappée par son code physique, avec ses modificateurs, par XTEST. Ce que vaut
# chaque touche est dans tst_decisions ; ici, seulement ce que le serveur
# d'affichage livre vraiment sous chaque disposition : le code physique lu pour
# place, le caractère de la disposition (é, ou 2 avec Maj), AltGr et le pavé
# selon son verrouillage numérique.
# Usage : dispositions.sh CHEMIN/quelorin
set -euo pipefail

jeu=$1
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/commun.sh"

# disposition | touches (rafale.py) | couleur posée (0 : aucune) | ce que montre la ligne
# Codes physiques : rangée du haut 10 à 15 (1 à 6), pavé 87 88 89 83 84 85 (1 à 6) ;
# le verrouillage numérique est allumé, sauf où la ligne l'éteint.
tableau="\
us|#10|1|1 : grise
us|#83|4|4 du pavé : bleue
us|Num_Lock #83 Num_Lock|0|4 du pavé sans verrouillage numérique (←) : rien
fr|#11|2|é : rouge
fr|shift+#11|2|Maj+é (2) : rouge
fr|altgr+#11|0|AltGr+é (~) : rien"
# disposition | touches de « ? », qui ouvre l'aide
aide="\
us|shift+#61
fr|shift+#58"

boule() { echo "$((gauche + 40 + 48 * ($1 - 1) + 15)) $((haut + 679))"; }
alveole() { echo "$((gauche + 15 + 35 * $1 + 15)) $((haut + 25))"; }
# shellcheck disable=SC2046
couleur_alveole() { pixel_ecran $(alveole "$1"); }
# shellcheck disable=SC2046
couleur_boule() { pixel_ecran $(boule "$1"); }
vide_en_0() { [ "$(couleur_alveole 0)" = "$vide" ]; }
# La boule témoin (orange, la touche #15 frappée ensuite) est arrivée : la touche essayée est passée.
temoin_arrive() { [ "$(couleur_alveole 0)" = "$orange" ] || [ "$(couleur_alveole 1)" = "$orange" ]; }
aide_ouverte() { xdotool search --onlyvisible --name '^Aide$' >/dev/null 2>&1; }
aide_fermee() { ! aide_ouverte; }

for disposition in us fr; do
    # Sans -noreset, le serveur reprend sa disposition par défaut au départ du dernier client.
    demarrer_xvfb 1280x1024x24 -noreset
    setxkbmap -display "$DISPLAY" "$disposition"
    lancer_jeu "$jeu"
    plateau=$fenetre
    gauche=$X
    haut=$Y
    xdotool mousemove "$((gauche + 300))" "$((haut + 20))" windowfocus --sync "$plateau"
    vide=$(couleur_alveole 0)
    orange=$(couleur_boule 6)
    rafale Num_Lock '#15'
    attendre_que 10 temoin_arrive || echec "$disposition : le jeu ne reçoit pas les touches"
    while IFS='|' read -r d touches couleur nom; do
        [ "$d" = "$disposition" ] || continue
        rafale ctrl+n
        attendre_que 5 vide_en_0 || echec "$d, $nom : Ctrl+N n'a pas vidé la ligne"
        # shellcheck disable=SC2086
        rafale $touches '#15'
        attendre_que 5 temoin_arrive || echec "$d, $nom : la touche témoin n'a rien posé"
        if [ "$couleur" -eq 0 ]; then
            [ "$(couleur_alveole 0)" = "$orange" ] && [ "$(couleur_alveole 1)" = "$vide" ] \
                || echec "$d, $nom : une boule a été posée"
        else
            [ "$(couleur_alveole 0)" = "$(couleur_boule "$couleur")" ] && [ "$(couleur_alveole 1)" = "$orange" ] \
                || echec "$d, $nom : pas la boule $couleur"
        fi
        echo "$d, $nom."
    done <<<"$tableau"
    while IFS='|' read -r d touches; do
        [ "$d" = "$disposition" ] || continue
        rafale "$touches"
        attendre_que 5 aide_ouverte || echec "$d, ? n'ouvre pas l'aide"
        xdotool key Escape
        attendre_que 5 aide_fermee || echec "$d : l'aide ne se ferme pas"
        echo "$d, ? : l'aide."
    done <<<"$aide"
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    pids=()
done
echo "Dispositions : les couleurs par la place des touches, sous us et fr."
