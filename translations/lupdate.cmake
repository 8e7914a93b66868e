# Runs lupdate over the program's sources for one translation file.
#
#   cmake -DLUPDATE=<lupdate> -DQUELLEN=<source folder> -DTS=<file.ts> [-DPRUEFEN=<work folder>]
#                -P translations/lupdate.cmake
#
# Without PRUEFEN the file is brought up to date in place (target update_translations).
# With PRUEFEN a copy in that folder is updated and checked instead: a window text without
# a finished translation fails, naming each one, so that no German text reaches the
# translated window unnoticed.
#
# Every folder whose code makes window texts is read: tr() and QCoreApplication::translate
# in app/ and board/, UiText and UI_TEXT_NOOP (core/window_text.h) in the plain layers.
# orvane-cli keeps its German messages and is not read.
set(ordner app board core db engine game library parallel)
set(optionen
    -silent -source-language de -locations none -no-obsolete -I "${QUELLEN}"
    -tr-function-alias "translate+=UiText,QT_TRANSLATE_NOOP+=UI_TEXT_NOOP")

set(ziel "${TS}")
if(DEFINED PRUEFEN)
  file(MAKE_DIRECTORY "${PRUEFEN}")
  get_filename_component(name "${TS}" NAME)
  set(ziel "${PRUEFEN}/${name}")
  file(COPY_FILE "${TS}" "${ziel}")
endif()

set(pfade "")
foreach(o IN LISTS ordner)
  list(APPEND pfade "${QUELLEN}/${o}")
endforeach()
execute_process(COMMAND "${LUPDATE}" ${optionen} ${pfade} -ts "${ziel}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE aus)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}):\n${aus}")
endif()
if(aus)
  message("${aus}")
endif()

if(DEFINED PRUEFEN)
  file(READ "${ziel}" inhalt)
  string(REGEX MATCHALL "<source>[^<]*</source>\n *<translation type=\"unfinished\"" offen
         "${inhalt}")
  string(REGEX MATCHALL "<message" alle "${inhalt}")
  list(LENGTH alle anzahl)
  if(anzahl EQUAL 0)
    message(FATAL_ERROR "lupdate found no window texts in ${QUELLEN}")
  endif()
  if(offen)
    set(liste "")
    foreach(m IN LISTS offen)
      string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" text "${m}")
      string(APPEND liste "\n  ${text}")
    endforeach()
    list(LENGTH offen n)
    message(FATAL_ERROR "${TS}: ${n} window text(s) without a finished translation "
                        "(run cmake --build <build> --target update_translations, then "
                        "translate them with Qt Linguist):${liste}")
  endif()
  message("${TS}: ${anzahl} texts, all translated")
endif()
