#!/usr/bin/env bash
# « cmake --install » dans un préfixe temporaire : fichiers attendus, entrée de bureau
# et métadonnées valides, version unique.
# Usage : installation.sh DOSSIER_DE_CONSTRUCTION VERSION
set -euo pipefail
# shellcheck source=tests/paquet/commun.sh
source "$(dirname "$0")/commun.sh"

construction=$1
version=$2
outils desktop-file-validate:desktop-file-utils appstreamcli:appstream xmllint:libxml2-utils \
    file:file man:man-db dpkg-parsechangelog:dpkg-dev

prefixe="$DOSSIER/prefixe"
cmake --install "$construction" --prefix "$prefixe" >"$DOSSIER/installation.log" 2>&1 \
    || { cat "$DOSSIER/installation.log" >&2; echec "cmake --install a échoué"; }
verifier_arborescence "$prefixe" bin "$version"

# Aucun fichier du projet n'écrit la version en dur : elle vient de project().
racine="$(cd "$(dirname "$0")/../.." && pwd)"
if trouve=$(grep -lF "$version" "$racine"/resources/bureau/*.in "$racine"/resources/bureau/*.desktop \
        "$racine"/resources/windows/*.in "$racine"/cmake/Paquet.cmake); then
    echec "version $version écrite en dur dans : $trouve"
fi

echo "Installation : arborescence complète sous $prefixe, version $version partout."
