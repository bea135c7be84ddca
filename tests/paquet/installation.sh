#!/usr/bin/env bash
# « cmake --install » dans un préfixe temporaire : fichiers attendus, entrée de bureau
# et métadonnées valides, version unique ; puis la cible uninstall, qui remet le
# préfixe dans l'état d'avant.
# Usage : installation.sh DOSSIER_DE_CONSTRUCTION VERSION
set -euo pipefail
# shellcheck source=tests/paquet/commun.sh
source "$(dirname "$0")/commun.sh"

construction=$1
version=$2
outils desktop-file-validate:desktop-file-utils appstreamcli:appstream xmllint:libxml2-utils \
    file:file man:man-db dpkg-parsechangelog:dpkg-dev

prefixe="$dossier/prefixe"
# Un dossier déjà là, avec le fichier d'un autre programme : la désinstallation les garde.
mkdir -p "$prefixe/share/applications"
touch "$prefixe/share/applications/autre.desktop"
# Deux fois, comme une mise à jour : la seconde trouve les dossiers déjà créés.
for _ in 1 2; do
    cmake --install "$construction" --prefix "$prefixe" >"$dossier/installation.log" 2>&1 \
        || { cat "$dossier/installation.log" >&2; echec "cmake --install a échoué"; }
done
verifier_arborescence "$prefixe" bin "$version"

# Une commande retire tout ce qui a été posé, dossiers compris, et rien d'autre.
cmake --build "$construction" --target uninstall >"$dossier/desinstallation.log" 2>&1 \
    || { cat "$dossier/desinstallation.log" >&2; echec "la cible uninstall a échoué"; }
reste=$(cd "$prefixe" && find . | sort | tr '\n' ' ')
[ "$reste" = ". ./share ./share/applications ./share/applications/autre.desktop " ] \
    || echec "après la désinstallation, il reste : $reste"

# Aucun fichier du projet n'écrit la version en dur : elle vient de project().
racine="$(cd "$(dirname "$0")/../.." && pwd)"
if trouve=$(grep -lF "$version" "$racine"/resources/bureau/*.in "$racine"/resources/bureau/*.desktop \
        "$racine"/resources/windows/*.in "$racine"/cmake/Paquet.cmake); then
    echec "version $version écrite en dur dans : $trouve"
fi

echo "Installation : arborescence complète, version $version partout, désinstallation sans reste."
