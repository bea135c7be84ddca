#!/usr/bin/env bash
# cpack -G DEB : champs du paquet, contenu déballé, lintian, et le programme déballé
# qui s'ouvre sous un Xvfb à lui.
# Usage : deb.sh DOSSIER_DE_CONSTRUCTION VERSION
set -euo pipefail
# shellcheck source=tests/paquet/commun.sh
source "$(dirname "$0")/commun.sh"

construction=$1
version=$2
outils cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian file:file \
    desktop-file-validate:desktop-file-utils appstreamcli:appstream xmllint:libxml2-utils \
    man:man-db Xvfb:xvfb xdotool:xdotool

cpack --config "$construction/CPackConfig.cmake" -G DEB -B "$dossier/cpack" >"$dossier/cpack.log" 2>&1 \
    || { cat "$dossier/cpack.log" >&2; echec "cpack -G DEB a échoué"; }
shopt -s nullglob
debs=("$dossier"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] || echec "cpack devait produire un .deb, il en a produit ${#debs[@]}"
deb=${debs[0]}

champ() { dpkg-deb -f "$deb" "$1"; }
[ "$(champ Package)" = quelorin ] || echec "nom du paquet : $(champ Package)"
[ "$(champ Version)" = "$version" ] || echec "version du paquet : $(champ Version) au lieu de $version"
[ "$(champ Section)" = games ] || echec "section : $(champ Section)"
[ "$(champ Architecture)" = "$(dpkg --print-architecture)" ] || echec "architecture : $(champ Architecture)"
[ "$(champ Maintainer)" = "Équipe du Quelorin <quelorin@example.org>" ] || echec "mainteneur : $(champ Maintainer)"
# Dépendances calculées depuis le binaire par dpkg-shlibdeps, et la traduction de Qt.
for dependance in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-translations-l10n; do
    champ Depends | tr ',' '\n' | grep -q "^ *$dependance\b" \
        || echec "dépendance $dependance absente de « $(champ Depends) »"
done
# Installable ici : apt résout les dépendances (simulation, rien n'est installé) ;
# --reinstall la fait aller au bout même si cette version est déjà installée.
apt-get install --simulate --reinstall --no-install-recommends "$deb" >"$dossier/apt.log" 2>&1 \
    || { cat "$dossier/apt.log" >&2; echec "apt ne peut pas installer $(basename "$deb")"; }
grep -q '^Inst quelorin ' "$dossier/apt.log" || { cat "$dossier/apt.log" >&2; echec "apt n'installerait pas quelorin"; }
champ Description | sed -n 2p | grep -q "cinq boules" || echec "description longue absente ou vide"

# Tout appartient à root, dossiers en 0755.
mauvais=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || ($1 ~ /^d/ && $1 != "drwxr-xr-x")')
[ -z "$mauvais" ] || echec "propriétaire ou droits inattendus : $mauvais"

racine="$dossier/racine"
dpkg-deb -x "$deb" "$racine"
# Le jeu dans /usr/games, l'usage de Debian ; rien laissé dans /usr/bin.
verifier_arborescence "$racine/usr" games "$version"
[ ! -e "$racine/usr/bin/quelorin" ] || echec "le programme est aussi dans /usr/bin"
programme="$racine/usr/games/quelorin"
file -b "$programme" | grep -q ', stripped' || echec "programme non épuré : $(file -b "$programme")"
# L'entrée de bureau nommée par le programme (setDesktopFileName, chaîne UTF-16) est celle installée.
motif=$(printf '%s' "$ID" | sed 's/\./\\./g; s/\(\\\?.\)/\1\\x00/g')
LC_ALL=C grep -qaP "$motif" "$programme" || echec "le programme ne se rattache pas à $ID.desktop"

# Lintian : aucune erreur (les avertissements s'affichent sans faire échouer). Ses
# fichiers temporaires (/tmp/mldbm-elf-*, qu'il laisse) vont dans notre dossier.
TMPDIR="$dossier" lintian --fail-on error --tag-display-limit 0 "$deb" >"$dossier/lintian.log" 2>&1 \
    || { cat "$dossier/lintian.log" >&2; echec "lintian signale des erreurs"; }
cat "$dossier/lintian.log"

# Le programme déballé s'ouvre, sous un Xvfb à nous.
demarrer_xvfb
"$programme" >"$dossier/jeu.log" 2>&1 &
jeu=$!
pids=("$jeu" "${pids[@]}")
attendre_fenetre '^Le Quelorin$' "$jeu" \
    || { cat "$dossier/jeu.log" >&2; echec "la fenêtre « Le Quelorin » du programme déballé n'est pas apparue"; }
kill -0 "$jeu" 2>/dev/null || echec "le programme déballé s'est arrêté après l'ouverture de sa fenêtre"
signaler TERM "$jeu"
wait "$jeu" 2>/dev/null || true

echo "Paquet : $(basename "$deb") complet, sans erreur lintian, programme lancé."
