# Lancé par « cmake --install » avant de poser le moindre fichier : ajoute au relevé
# quelorin_releve le préfixe de cette installation et les dossiers des destinations
# quelorin_destinations qui n'existent pas encore, pour que la cible uninstall les
# retire ensuite. Le relevé garde les lignes des installations précédentes faites
# depuis ce dossier de construction, dans ce préfixe ou dans un autre : ces dossiers
# existent maintenant, mais ce sont elles qui les ont créés. Ses lignes :
# « prefixe CHEMIN », « dossier CHEMIN », « fichier CHEMIN » (ajoutées en fin
# d'installation, voir Paquet.cmake). Les variables d'ici commencent par
# quelorin_ : le script d'installation qui l'inclut compare les noms des composants
# entre guillemets, sous l'ancienne règle CMP0054, et une variable « releve » le
# tromperait.
set(quelorin_lignes)
if(EXISTS "${quelorin_releve}")
    file(STRINGS "${quelorin_releve}" quelorin_lignes)
endif()
list(APPEND quelorin_lignes "prefixe $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
foreach(quelorin_destination IN LISTS quelorin_destinations)
    if(IS_ABSOLUTE "${quelorin_destination}")
        set(quelorin_dossier "$ENV{DESTDIR}${quelorin_destination}")
    else()
        set(quelorin_dossier "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${quelorin_destination}")
    endif()
    while(NOT EXISTS "${quelorin_dossier}")
        list(APPEND quelorin_lignes "dossier ${quelorin_dossier}")
        get_filename_component(quelorin_parent "${quelorin_dossier}" DIRECTORY)
        if(quelorin_parent STREQUAL quelorin_dossier)
            break()
        endif()
        set(quelorin_dossier "${quelorin_parent}")
    endwhile()
endforeach()
list(REMOVE_DUPLICATES quelorin_lignes)
list(JOIN quelorin_lignes "\n" quelorin_texte)
file(WRITE "${quelorin_releve}" "${quelorin_texte}\n")
