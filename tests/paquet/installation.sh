#!/usr/bin/env bash
# « cmake --install » dans un préfixe temporaire : fichiers attendus, entrée de bureau
# et métadonnées valides, version unique ; puis la cible uninstall, qui remet le
# préfixe dans l'état d'avant, même après une installation dans un autre préfixe
# ou sous DESTDIR, et qui dit de quels préfixes elle retire le jeu.
# Usage : installation.sh DOSSIER_DE_CONSTRUCTION VERSION
set -euo pipefail
# shellcheck source=tests/paquet/commun.sh
source "$(dirname "$0")/commun.sh"

construction=$1
version=$2
outils desktop-file-validate:desktop-file-utils appstreamcli:appstream xmllint:libxml2-utils \
    file:file man:man-db dpkg-parsechangelog:dpkg-dev

installer() { # [--prefix PRÉFIXE], DESTDIR éventuel dans l'environnement
    cmake --install "$construction" "$@" >"$dossier/installation.log" 2>&1 \
        || { cat "$dossier/installation.log" >&2; echec "cmake --install $* a échoué"; }
}
desinstaller() { # : la sortie dans $dossier/desinstallation.log
    cmake --build "$construction" --target uninstall >"$dossier/desinstallation.log" 2>&1 \
        || { cat "$dossier/desinstallation.log" >&2; echec "la cible uninstall a échoué"; }
}
contenu() { (cd "$1" && find . | sort | tr '\n' ' '); }

# Le relevé d'un essai précédent arrêté en route (ce dossier de construction n'est
# qu'aux tests) : ses préfixes temporaires n'existent plus.
rm -f "$construction/installations.txt" "$construction/install_manifest.txt"

prefixe="$dossier/prefixe"
# Un dossier déjà là, avec le fichier d'un autre programme : la désinstallation les garde.
mkdir -p "$prefixe/share/applications"
touch "$prefixe/share/applications/autre.desktop"
avant=$(contenu "$prefixe")
# Deux fois, comme une mise à jour : la seconde trouve les dossiers déjà créés.
installer --prefix "$prefixe"
installer --prefix "$prefixe"
verifier_arborescence "$prefixe" bin "$version"

# Puis ailleurs, sans désinstaller d'abord, comme qui lit les deux lignes du bloc
# d'installation l'une après l'autre (/usr/local, puis ~/.local).
autre="$dossier/autre"
installer --prefix "$autre"
verifier_arborescence "$autre" bin "$version"

# Une commande retire tout ce qui a été posé, dans les deux préfixes, dossiers
# compris, et rien d'autre ; elle le dit.
desinstaller
[ "$(contenu "$prefixe")" = "$avant" ] || echec "après la désinstallation, il reste : $(contenu "$prefixe")"
[ ! -e "$autre" ] || echec "après la désinstallation, il reste : $(contenu "$autre")"
grep -qxF -- "-- Désinstallation du Quelorin de $prefixe et de $autre" "$dossier/desinstallation.log" \
    || { cat "$dossier/desinstallation.log" >&2; echec "la désinstallation ne nomme pas les deux préfixes"; }

# Réinstallé puis désinstallé : aucun dossier vide ne reste de la première fois.
installer --prefix "$prefixe"
desinstaller
[ "$(contenu "$prefixe")" = "$avant" ] || echec "réinstallé puis désinstallé, il reste : $(contenu "$prefixe")"

# Sous DESTDIR, comme un empaqueteur : tout va sous DESTDIR, et la désinstallation
# n'y retire que ce qu'elle y a posé, jamais les mêmes chemins hors de DESTDIR.
mkdir -p "$dossier/ailleurs/bin"
touch "$dossier/ailleurs/bin/quelorin"
DESTDIR="$dossier/scene" installer --prefix "$dossier/ailleurs"
verifier_arborescence "$dossier/scene$dossier/ailleurs" bin "$version"
desinstaller
[ ! -e "$dossier/scene" ] || echec "après la désinstallation sous DESTDIR, il reste : $(contenu "$dossier/scene")"
[ -f "$dossier/ailleurs/bin/quelorin" ] || echec "la désinstallation sous DESTDIR a retiré $dossier/ailleurs/bin/quelorin"

# Aucun fichier du projet n'écrit la version en dur : elle vient de project().
racine="$(cd "$(dirname "$0")/../.." && pwd)"
if trouve=$(grep -lF "$version" "$racine"/resources/bureau/*.in "$racine"/resources/bureau/*.desktop \
        "$racine"/resources/windows/*.in "$racine"/cmake/Paquet.cmake); then
    echec "version $version écrite en dur dans : $trouve"
fi

echo "Installation : arborescence complète, version $version partout ; désinstallation sans reste de deux préfixes, d'une réinstallation et sous DESTDIR."
