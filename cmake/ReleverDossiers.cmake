# Lancé par « cmake --install » avant de poser le moindre fichier : note dans
# quelorin_releve les dossiers des destinations quelorin_destinations qui n'existent
# pas encore, pour que la cible uninstall les retire ensuite. Les relevés d'une
# installation précédente sont gardés : ces dossiers existent maintenant, mais
# c'est elle qui les a créés.
set(releve)
if(EXISTS "${quelorin_releve}")
    file(STRINGS "${quelorin_releve}" releve)
endif()
foreach(destination IN LISTS quelorin_destinations)
    if(IS_ABSOLUTE "${destination}")
        set(dossier "$ENV{DESTDIR}${destination}")
    else()
        set(dossier "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
    endif()
    while(NOT EXISTS "${dossier}")
        list(APPEND releve "${dossier}")
        get_filename_component(parent "${dossier}" DIRECTORY)
        if(parent STREQUAL dossier)
            break()
        endif()
        set(dossier "${parent}")
    endwhile()
endforeach()
list(REMOVE_DUPLICATES releve)
list(JOIN releve "\n" texte)
file(WRITE "${quelorin_releve}" "${texte}\n")
