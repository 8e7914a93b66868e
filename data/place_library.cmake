# cmake -DQUELLE=<Sicherung2.bib> -DORDNER=<folder> -P place_library.cmake
file(MAKE_DIRECTORY ${ORDNER})
file(COPY_FILE ${QUELLE} ${ORDNER}/Sicherung2.bib ONLY_IF_DIFFERENT)
if(NOT EXISTS ${ORDNER}/Bibliothek2.bib)
  file(COPY_FILE ${QUELLE} ${ORDNER}/Bibliothek2.bib)
endif()
