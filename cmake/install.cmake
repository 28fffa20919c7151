# `cmake --install build`: quorlen-desk with everything it reads by relative names, laid out in the
# installation directory, where quorlen-start runs it; the helper programs go to bin/, as the shipped
# settings name them, and the Snakemake workflow of quorlen-batch to workflow/.
set(CMAKE_INSTALL_PREFIX "${QUORLEN_INSTALL_DIR}" CACHE PATH
    "The installation directory, kept equal to QUORLEN_INSTALL_DIR: quorlen-start is built to run quorlen-desk there"
    FORCE)
set(QUORLEN_SET_PREFIX "${CMAKE_INSTALL_PREFIX}" CACHE INTERNAL "The installation prefix this build set last")

set(QUORLEN_BIN_PROGRAMS quorlen-cli quorlen-batch quorlen-check quorlen-start quorlen-primer3-v1 quorlen-blastall
    quorlen-scorer)
# cmake --install builds nothing: `cmake --build build --target programs` builds every program it installs.
add_custom_target(programs)
add_dependencies(programs quorlen-desk ${QUORLEN_BIN_PROGRAMS})

install(TARGETS quorlen-desk DESTINATION .)
install(TARGETS ${QUORLEN_BIN_PROGRAMS} DESTINATION bin)
install(FILES data/quorlen.conf data/primer3.conf data/sort.modes data/hitbar.modes README.md DESTINATION .)
install(DIRECTORY data/pixmaps workflow DESTINATION .)
# Working folders that the settings name: Primer3's and BLAST's files, the plug-in's exchange, the hit bar
# images, the BLAST database.
foreach(folder plugin/temp temp/primer3 temp/blast db)
    install(DIRECTORY DESTINATION ${folder})
endforeach()
# The manual pages and the documentation, where man and a system's packages look for them: under
# share/ of the installation directory.
install(DIRECTORY docs/man/ DESTINATION share/man/man1 FILES_MATCHING PATTERN "*.1")
install(FILES README.md DESTINATION share/doc/quorlen)
install(DIRECTORY docs/ DESTINATION share/doc/quorlen PATTERN man EXCLUDE)
