# Le Quelorin : installation, intégration au bureau, paquet Debian, ressources Windows.
# La version vient de project(... VERSION ...) et de nulle part ailleurs.
include(GNUInstallDirs)

set(QUELORIN_ID org.example.Quelorin)
set(QUELORIN_BUREAU ${PROJECT_SOURCE_DIR}/resources/bureau)
set(QUELORIN_WINDOWS ${PROJECT_SOURCE_DIR}/resources/windows)
set(QUELORIN_TAILLES_ICONES 16 22 24 32 48 64 96 128 256)
set(QUELORIN_GENERES ${PROJECT_BINARY_DIR}/paquet)

# Version à quatre nombres pour Windows, complétée de zéros.
set(QUELORIN_VERSION_VIRGULES ${PROJECT_VERSION_MAJOR})
set(QUELORIN_VERSION_POINTS ${PROJECT_VERSION_MAJOR})
foreach(partie MINOR PATCH TWEAK)
    set(nombre "${PROJECT_VERSION_${partie}}")
    if(nombre STREQUAL "")
        set(nombre 0)
    endif()
    string(APPEND QUELORIN_VERSION_VIRGULES ",${nombre}")
    string(APPEND QUELORIN_VERSION_POINTS ".${nombre}")
endforeach()

# Ressources Windows : version, icône et manifeste dans le .rc.
set(QUELORIN_ICO ${QUELORIN_WINDOWS}/quelorin.ico)
set(QUELORIN_MANIFESTE ${QUELORIN_GENERES}/quelorin.manifest)
set(QUELORIN_RC ${QUELORIN_GENERES}/quelorin.rc)
configure_file(${QUELORIN_WINDOWS}/quelorin.manifest.in ${QUELORIN_MANIFESTE} @ONLY)
configure_file(${QUELORIN_WINDOWS}/quelorin.rc.in ${QUELORIN_RC} @ONLY)
if(WIN32)
    target_sources(quelorin PRIVATE ${QUELORIN_RC})
    # Le manifeste du .rc est le seul : l'éditeur de liens MSVC n'en ajoute pas.
    if(MSVC)
        target_link_options(quelorin PRIVATE /MANIFEST:NO)
    endif()
endif()

configure_file(${QUELORIN_BUREAU}/${QUELORIN_ID}.metainfo.xml.in
    ${QUELORIN_GENERES}/${QUELORIN_ID}.metainfo.xml @ONLY)

# Dossiers créés en 0755 quel que soit l'umask de qui installe.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Désinstallation : « cmake --build DOSSIER --target uninstall » retire les fichiers
# que les installations faites depuis ce dossier ont posés, dans chaque préfixe, et
# les dossiers qu'elles ont créés, relevés avant qu'elles ne posent quoi que ce soit
# (composant « releve », que le paquet Debian n'installe pas) ; le relevé,
# installations.txt, survit à une installation dans un autre préfixe.
set(QUELORIN_DESTINATIONS ${CMAKE_INSTALL_BINDIR})
if(UNIX AND NOT APPLE)
    list(APPEND QUELORIN_DESTINATIONS ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
        ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR}/docs)
    foreach(taille IN LISTS QUELORIN_TAILLES_ICONES)
        list(APPEND QUELORIN_DESTINATIONS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps)
    endforeach()
endif()
install(CODE "set(quelorin_destinations [[${QUELORIN_DESTINATIONS}]])
    set(quelorin_releve [[${PROJECT_BINARY_DIR}/installations.txt]])" COMPONENT releve)
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/ReleverDossiers.cmake COMPONENT releve)
configure_file(${PROJECT_SOURCE_DIR}/cmake/desinstaller.cmake.in ${QUELORIN_GENERES}/desinstaller.cmake @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${QUELORIN_GENERES}/desinstaller.cmake VERBATIM)

# Tout le reste forme le composant « quelorin ».
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME quelorin)
install(TARGETS quelorin
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
    # Liaison durcie, comme les paquets Debian : relocations en lecture seule dès le départ.
    target_link_options(quelorin PRIVATE LINKER:-z,relro LINKER:-z,now)

    install(FILES ${QUELORIN_BUREAU}/${QUELORIN_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${QUELORIN_GENERES}/${QUELORIN_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(taille IN LISTS QUELORIN_TAILLES_ICONES)
        install(FILES ${PROJECT_SOURCE_DIR}/resources/icones/quelorin-${taille}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps
            RENAME ${QUELORIN_ID}.png)
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/resources/art/quelorin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUELORIN_ID}.svg)

    # Page de manuel et journal des versions, compressés sans date (reproductibles).
    # Dès la configuration : « cmake --install » les trouve quelle que soit la
    # cible construite (./run.sh ne construit que le jeu).
    find_program(QUELORIN_GZIP gzip REQUIRED)
    foreach(fichier quelorin.6 changelog)
        configure_file(${QUELORIN_BUREAU}/${fichier}.in ${QUELORIN_GENERES}/${fichier} @ONLY)
        if(${QUELORIN_GENERES}/${fichier} IS_NEWER_THAN ${QUELORIN_GENERES}/${fichier}.gz)
            execute_process(COMMAND ${QUELORIN_GZIP} -9 -n -f -k ${fichier}
                WORKING_DIRECTORY ${QUELORIN_GENERES} COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
    install(FILES ${QUELORIN_GENERES}/quelorin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${QUELORIN_GENERES}/changelog.gz ${QUELORIN_BUREAU}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
    # Le README et les documents, rangés comme dans les sources : leurs liens tiennent.
    install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

    # Paquet Debian : cpack -G DEB depuis le dossier de construction.
    # « cmake --install » met le programme dans PRÉFIXE/bin ; le paquet le range dans
    # /usr/games, l'usage de Debian pour les jeux (lintian l'exige en section games).
    # Le déplacement se fait dans l'arborescence préparée par CPack, avant l'archive.
    set(QUELORIN_VERS_JEUX ${QUELORIN_GENERES}/vers-usr-games.cmake)
    file(CONFIGURE OUTPUT ${QUELORIN_VERS_JEUX} @ONLY CONTENT [[
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/@CMAKE_INSTALL_BINDIR@/quelorin" "${usr}/games/quelorin")
file(GLOB reste "${usr}/@CMAKE_INSTALL_BINDIR@/*")
if(NOT reste)
    file(REMOVE_RECURSE "${usr}/@CMAKE_INSTALL_BINDIR@")
endif()
]])
    set(CPACK_PRE_BUILD_SCRIPTS ${QUELORIN_VERS_JEUX})
    # Le seul composant « quelorin » : CPack note alors ses fichiers dans
    # install_manifest_quelorin.txt et laisse install_manifest.txt, celui de
    # « cmake --install », à la cible uninstall.
    set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};quelorin;/")
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME quelorin)
    # Par défaut, CPack ne garde que trois nombres.
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_VENDOR "Équipe du Quelorin")
    set(CPACK_PACKAGE_CONTACT "Équipe du Quelorin <quelorin@example.org>")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jeu de réflexion : retrouver cinq boules cachées")
    # Description longue : lignes de moins de 80 caractères, CPack ne les coupe pas.
    string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
        "Le Quelorin cache une combinaison de cinq boules tirées parmi six couleurs."
        "Le joueur remplit une ligne, la valide et lit les pions : un pion noir par"
        "boule de bonne couleur bien placée, un pion blanc par bonne couleur mal"
        "placée. Il faut trouver la combinaison avant la fin des lignes (de 6 à 16).")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Lue au lancement, hors des bibliothèques liées : menus et boutons de Qt en français.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
    include(CPack)
endif()

# Après tout le reste : les fichiers que cette installation a posés s'ajoutent au
# relevé, DESTDIR compris (la liste de CMake, comme install_manifest.txt, l'omet).
install(CODE [[
    set(quelorin_fichiers ${CMAKE_INSTALL_MANIFEST_FILES})
    list(TRANSFORM quelorin_fichiers PREPEND "fichier $ENV{DESTDIR}")
    list(JOIN quelorin_fichiers "\n" quelorin_texte)
    file(APPEND "${quelorin_releve}" "${quelorin_texte}\n")
]] COMPONENT releve)

# Vérifications de l'intégration, faites sous Debian (windres compile le .rc ici aussi).
if(BUILD_TESTING AND UNIX AND NOT APPLE)
    set(scripts ${PROJECT_SOURCE_DIR}/tests/paquet)
    # Les tests qui installent le font depuis une construction à eux, sans tests,
    # à côté de celle-ci : rien de ce qu'un utilisateur a installé depuis ce
    # dossier-ci (install_manifest.txt compris) n'est touché.
    set(construction_paquet ${PROJECT_BINARY_DIR}-paquet)
    add_test(NAME paquet_construction
        COMMAND bash ${scripts}/construire.sh ${PROJECT_SOURCE_DIR} ${construction_paquet} ${CMAKE_BUILD_TYPE})
    # Quatre compilations à la fois (construire.sh), comptées par ctest ; tôt, car
    # l'installation et le paquet l'attendent.
    set_tests_properties(paquet_construction PROPERTIES FIXTURES_SETUP construction_paquet TIMEOUT 900
        PROCESSORS 4 COST 25)
    add_test(NAME paquet_bureau_valide
        COMMAND desktop-file-validate ${QUELORIN_BUREAU}/${QUELORIN_ID}.desktop)
    add_test(NAME paquet_metainfo_valide
        COMMAND appstreamcli validate --no-net ${QUELORIN_GENERES}/${QUELORIN_ID}.metainfo.xml)
    add_test(NAME paquet_installation
        COMMAND bash ${scripts}/installation.sh ${construction_paquet} ${PROJECT_VERSION})
    add_test(NAME paquet_deb
        COMMAND bash ${scripts}/deb.sh ${construction_paquet} ${PROJECT_VERSION})
    add_test(NAME paquet_windows
        COMMAND bash ${scripts}/windows.sh ${QUELORIN_RC} ${QUELORIN_MANIFESTE}
            ${QUELORIN_ICO} ${QUELORIN_VERSION_POINTS})
    set_tests_properties(paquet_bureau_valide paquet_metainfo_valide paquet_installation
        paquet_windows PROPERTIES TIMEOUT 120)
    # cpack, lintian et le lancement sous Xvfb : lents sur deux cœurs.
    set_tests_properties(paquet_deb PROPERTIES TIMEOUT 900)
    # L'un après l'autre : chacun installe depuis la même construction.
    set_tests_properties(paquet_installation paquet_deb PROPERTIES
        FIXTURES_REQUIRED construction_paquet RESOURCE_LOCK construction_paquet)
    set_tests_properties(paquet_construction paquet_bureau_valide paquet_metainfo_valide
        paquet_installation paquet_deb paquet_windows PROPERTIES LABELS paquet)
endif()
