# `make install`: quorlen-desk with everything it reads by relative names, laid out in the installation
# directory, where quorlen-start runs it. The helper programs go to bin/, as the shipped settings name them.
set(CMAKE_INSTALL_PREFIX "${QUORLEN_INSTALL_DIR}" CACHE PATH
    "Set QUORLEN_INSTALL_DIR instead: quorlen-start is built to run quorlen-desk there" FORCE)

install(TARGETS quorlen-desk DESTINATION .)
install(TARGETS quorlen-cli quorlen-start quorlen-primer3-v1 quorlen-blastall quorlen-scorer DESTINATION bin)
install(FILES data/quorlen.conf data/primer3.conf data/sort.modes data/hitbar.modes README.md DESTINATION .)
install(DIRECTORY data/pixmaps DESTINATION .)
# Working folders that the settings name: Primer3's and BLAST's files, the plug-in's exchange, the hit bar
# images, the BLAST database.
foreach(folder plugin/temp temp/primer3 temp/blast db)
    install(DIRECTORY DESTINATION ${folder})
endforeach()
