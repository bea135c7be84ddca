#!/usr/bin/env bash
# Ressources Windows : manifeste bien formé et complet, icône à jour à neuf tailles,
# .rc compilé par windres puis relu (version de CMake, bloc français, icône, manifeste).
# Usage : windows.sh QUELORIN_RC MANIFESTE ICO VERSION_A_QUATRE_NOMBRES
set -euo pipefail
# shellcheck source=tests/paquet/commun.sh
source "$(dirname "$0")/commun.sh"

rc=$1
manifeste=$2
ico=$3
version=$4
outils xmllint:libxml2-utils icotool:icoutils x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64 \
    cpp:cpp od:coreutils

# Manifeste : bien formé, et chaque réglage dans l'espace de noms que Windows lit
# (ailleurs, il est ignoré sans message).
xmllint --noout "$manifeste" || echec "manifeste mal formé : $manifeste"
valeur() { # espace_de_noms élément [attribut]
    local chemin="//*[local-name()='$2' and namespace-uri()='$1']"
    if [ $# -eq 3 ]; then chemin="string($chemin/@$3)"; else chemin="string($chemin)"; fi
    xmllint --xpath "$chemin" "$manifeste"
}
attendu() { # espace_de_noms élément attribut_ou_vide valeur
    local vu
    if [ -n "$3" ]; then vu=$(valeur "$1" "$2" "$3"); else vu=$(valeur "$1" "$2"); fi
    [ "$vu" = "$4" ] || echec "manifeste : $2${3:+@$3} vaut « $vu » au lieu de « $4 »"
}
v1=urn:schemas-microsoft-com:asm.v1
v3=urn:schemas-microsoft-com:asm.v3
attendu "$v1" assemblyIdentity version "$version"
attendu "$v1" description "" "Jeu de réflexion"
attendu "http://schemas.microsoft.com/SMI/2005/WindowsSettings" dpiAware "" true/pm
attendu "http://schemas.microsoft.com/SMI/2016/WindowsSettings" dpiAwareness "" PerMonitorV2
attendu "$v3" requestedExecutionLevel level asInvoker
[ "$(xmllint --xpath "string(//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity' and @name='Microsoft.Windows.Common-Controls']/@version)" "$manifeste")" = 6.0.0.0 ] \
    || echec "manifeste : pas de dépendance aux contrôles communs 6.0.0.0"
compat="urn:schemas-microsoft-com:compatibility.v1"
for os in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
    4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
    8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    [ "$(xmllint --xpath "count(//*[local-name()='supportedOS' and namespace-uri()='$compat' and @Id='{$os}'])" "$manifeste")" = 1 ] \
        || echec "manifeste : supportedOS {$os} absent"
done

# Icône : celle que le script tire des PNG d'aujourd'hui, neuf tailles, la 256 en PNG.
"$(dirname "$0")/../../resources/windows/generer-ico.sh" "$dossier/neuve.ico"
cmp -s "$ico" "$dossier/neuve.ico" \
    || echec "$ico ne correspond plus aux PNG de resources/icones : relancer resources/windows/generer-ico.sh"
tailles=$(icotool -l "$ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | tr '\n' ' ')
[ "$tailles" = "${TAILLES_ICONES[*]} " ] || echec "tailles de $ico : $tailles au lieu de ${TAILLES_ICONES[*]}"
# Entrée 9 du répertoire ICO (6 + 8 × 16 octets) : décalage de l'image aux octets 12..15.
decalage=$(od -An -tu4 -j $((6 + 8 * 16 + 12)) -N4 "$ico" | tr -d ' ')
[ "$(od -An -c -j "$decalage" -N4 "$ico" | tr -d ' ')" = 211PNG ] || echec "l'image 256 px de $ico n'est pas un PNG"

# Le .rc compilé comme le ferait une chaîne MinGW (préprocesseur de l'hôte), puis relu.
x86_64-w64-mingw32-windres --preprocessor=cpp -i "$rc" -O coff -o "$dossier/quelorin.res.o" 2>"$dossier/windres.log" \
    || { cat "$dossier/windres.log" >&2; echec "windres ne compile pas $rc"; }
x86_64-w64-mingw32-windres -J coff -i "$dossier/quelorin.res.o" -O rc -o "$dossier/relu.rc" \
    || echec "windres ne relit pas la ressource compilée"
virgules=${version//./, }
for ligne in "FILEVERSION $virgules" "PRODUCTVERSION $virgules" 'BLOCK "040C04B0"' \
    'VALUE "FileDescription", L"Jeu de r\351flexion"' "VALUE \"FileVersion\", \"$version\"" \
    "VALUE \"ProductVersion\", \"$version\"" 'VALUE "ProductName", "Le Quelorin"' \
    'VALUE "Translation", 0x40c, 1200' '0, 1, 9,	 /* Has 9 elements.  */' '1 24 /* RT_MANIFEST */'; do
    grep -qF -- "$ligne" "$dossier/relu.rc" || echec "ressource compilée sans « $ligne »"
done
grep -qF PerMonitorV2 "$dossier/relu.rc" || echec "le manifeste compilé n'est pas celui de $manifeste"

echo "Windows : manifeste, icône à neuf tailles et .rc version $version compilés."
