# Partagé par les tests d'installation et du paquet : dossier temporaire, échec,
# Xvfb (scripts/xvfb.sh), contrôle de l'arborescence installée.
# shellcheck shell=bash

ID=org.example.Quelorin
TAILLES_ICONES=(16 22 24 32 48 64 96 128 256)

# Dossier temporaire et processus lancés, supprimés à la sortie quoi qu'il arrive.
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

outils() { # outil:paquet…
    local paire
    for paire in "$@"; do
        command -v "${paire%%:*}" >/dev/null \
            || echec "${paire%%:*} manque : installer le paquet Debian ${paire#*:} (test.sh le fait)"
    done
}

# Valeur d'une clé du groupe [Desktop Entry].
cle_bureau() { # fichier clé
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1" | head -n 1
}

# verifier_arborescence PRÉFIXE DOSSIER_DU_PROGRAMME VERSION : le programme, l'entrée
# de bureau, les icônes, les métadonnées AppStream, la page de manuel et la
# documentation sous PRÉFIXE.
verifier_arborescence() {
    local p=$1 programmes=$2 version=$3 taille fichier

    [ -x "$p/$programmes/quelorin" ] || echec "$p/$programmes/quelorin absent ou non exécutable"

    local bureau="$p/share/applications/$ID.desktop"
    [ -f "$bureau" ] || echec "entrée de bureau absente : $bureau"
    desktop-file-validate "$bureau" || echec "entrée de bureau installée invalide"
    [ "$(cle_bureau "$bureau" Exec)" = quelorin ] || echec "Exec= ne lance pas « quelorin »"
    [ "$(cle_bureau "$bureau" Icon)" = "$ID" ] || echec "Icon= ne nomme pas $ID"
    [ "$(cle_bureau "$bureau" Name)" = "Le Quelorin" ] || echec "Name= n'est pas « Le Quelorin »"

    for taille in "${TAILLES_ICONES[@]}"; do
        fichier="$p/share/icons/hicolor/${taille}x${taille}/apps/$ID.png"
        [ -f "$fichier" ] || echec "icône $taille px absente : $fichier"
        file -b "$fichier" | grep -q "^PNG image data, $taille x $taille," \
            || echec "icône ${taille}x$taille de mauvaise taille : $(file -b "$fichier")"
    done
    fichier="$p/share/icons/hicolor/scalable/apps/$ID.svg"
    [ -f "$fichier" ] || echec "icône vectorielle absente : $fichier"
    [ "$(xmllint --xpath 'local-name(/*)' "$fichier")" = svg ] || echec "$fichier n'est pas un SVG"

    fichier="$p/share/metainfo/$ID.metainfo.xml"
    [ -f "$fichier" ] || echec "métadonnées AppStream absentes : $fichier"
    # Toute l'arborescence : le lanceur cité par les métadonnées doit y être.
    appstreamcli validate-tree --no-net "$p" >"$dossier/appstream.log" 2>&1 \
        || { cat "$dossier/appstream.log" >&2; echec "appstreamcli validate-tree refuse $p"; }
    [ "$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$fichier")" = "$version" ] \
        || echec "la version publiée dans $fichier n'est pas $version"

    fichier="$p/share/man/man6/quelorin.6.gz"
    [ -f "$fichier" ] || echec "page de manuel absente : $fichier"
    local avertissements
    avertissements=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$fichier" 2>&1 >/dev/null) \
        || echec "la page de manuel ne se compose pas : $avertissements"
    [ -z "$avertissements" ] || echec "avertissements de groff : $avertissements"

    [ -f "$p/share/doc/quelorin/copyright" ] || echec "copyright absent de $p/share/doc/quelorin"
    # Le README et les documents, rangés comme dans les sources.
    local racine document
    racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    for document in "$racine"/README.md "$racine"/docs/*; do
        document=${document#"$racine"/}
        cmp -s "$racine/$document" "$p/share/doc/quelorin/$document" \
            || echec "$document absent de $p/share/doc/quelorin, ou différent des sources"
    done
    fichier="$p/share/doc/quelorin/changelog.gz"
    [ -f "$fichier" ] || echec "journal des versions absent : $fichier"
    zcat "$fichier" >"$dossier/changelog"
    [ "$(dpkg-parsechangelog -l "$dossier/changelog" -S Version)" = "$version" ] \
        || echec "la dernière entrée du journal n'est pas la version $version"
}
