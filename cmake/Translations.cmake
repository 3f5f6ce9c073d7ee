# The message catalogues: po/<language>.po (the languages in po/LINGUAS) compiled by msgfmt
# into <build>/locale/<language>/LC_MESSAGES/vorpexbox.mo, where the game run from its build
# folder finds them, and installed under share/locale. The desktop entry and the metainfo
# take their translations from the same files. "cmake --build build --target update-po"
# extracts the texts again into po/vorpexbox.pot and merges them into every language;
# docs/translating.md says how to add one.
find_program(MSGFMT msgfmt REQUIRED)
find_program(XGETTEXT xgettext)
find_program(MSGMERGE msgmerge)

set(VORPEX_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(VORPEX_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VORPEX_PO_DIR}/LINGUAS)
file(STRINGS ${VORPEX_PO_DIR}/LINGUAS VORPEX_LANGUAGES REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" VORPEX_LANGUAGES "${VORPEX_LANGUAGES}")

set(VORPEX_CATALOGUES)
foreach(language ${VORPEX_LANGUAGES})
  set(mo ${VORPEX_LOCALE_DIR}/${language}/LC_MESSAGES/vorpexbox.mo)
  add_custom_command(OUTPUT ${mo}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${VORPEX_LOCALE_DIR}/${language}/LC_MESSAGES
                     COMMAND ${MSGFMT} --check -o ${mo} ${VORPEX_PO_DIR}/${language}.po
                     DEPENDS ${VORPEX_PO_DIR}/${language}.po)
  list(APPEND VORPEX_CATALOGUES ${mo})
  install(FILES ${mo} DESTINATION share/locale/${language}/LC_MESSAGES)
endforeach()

# The pseudo-language, made from the template for checking that texts fit their boxes and all
# go through the catalogue (tools/pseudo_translate.py). It is built here and never installed.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  set(pseudo_po ${CMAKE_BINARY_DIR}/po/x_pseudo.po)
  set(pseudo_mo ${VORPEX_LOCALE_DIR}/x_pseudo/LC_MESSAGES/vorpexbox.mo)
  add_custom_command(OUTPUT ${pseudo_mo}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po ${VORPEX_LOCALE_DIR}/x_pseudo/LC_MESSAGES
                     COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pseudo_translate.py
                             ${VORPEX_PO_DIR}/vorpexbox.pot ${pseudo_po}
                     COMMAND ${MSGFMT} --check-format -o ${pseudo_mo} ${pseudo_po}
                     DEPENDS ${VORPEX_PO_DIR}/vorpexbox.pot ${CMAKE_SOURCE_DIR}/tools/pseudo_translate.py)
  list(APPEND VORPEX_CATALOGUES ${pseudo_mo})
endif()

set(VORPEX_PO_FILES)
foreach(language ${VORPEX_LANGUAGES})
  list(APPEND VORPEX_PO_FILES ${VORPEX_PO_DIR}/${language}.po)
endforeach()
# The desktop entry keeps its @...@ for the install step; the metainfo is filled in already.
add_custom_command(OUTPUT ${VORPEX_DIST}/vorpexbox.desktop.in
                   COMMAND ${MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/dist/vorpexbox.desktop.in
                           -d ${VORPEX_PO_DIR} -o ${VORPEX_DIST}/vorpexbox.desktop.in
                   DEPENDS ${CMAKE_SOURCE_DIR}/dist/vorpexbox.desktop.in ${VORPEX_PO_FILES} ${VORPEX_PO_DIR}/LINGUAS)
add_custom_command(OUTPUT ${VORPEX_DIST}/translated/${VORPEX_APPSTREAM_ID}.metainfo.xml
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${VORPEX_DIST}/translated
                   COMMAND ${MSGFMT} --xml --template=${VORPEX_DIST}/${VORPEX_APPSTREAM_ID}.metainfo.xml
                           -d ${VORPEX_PO_DIR} -o ${VORPEX_DIST}/translated/${VORPEX_APPSTREAM_ID}.metainfo.xml
                   DEPENDS ${VORPEX_DIST}/${VORPEX_APPSTREAM_ID}.metainfo.xml ${VORPEX_PO_FILES} ${VORPEX_PO_DIR}/LINGUAS)
add_custom_target(vorpexbox_translations ALL
                  DEPENDS ${VORPEX_CATALOGUES} ${VORPEX_DIST}/vorpexbox.desktop.in
                          ${VORPEX_DIST}/translated/${VORPEX_APPSTREAM_ID}.metainfo.xml)
# The tests read the catalogues too.
add_dependencies(vorpex vorpexbox_translations)

if(XGETTEXT AND MSGMERGE)
  file(GLOB_RECURSE VORPEX_TRANSLATED_SOURCES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
  set(pot ${VORPEX_PO_DIR}/vorpexbox.pot)
  set(merges)
  foreach(language ${VORPEX_LANGUAGES})
    list(APPEND merges COMMAND ${MSGMERGE} --quiet --update --backup=none ${VORPEX_PO_DIR}/${language}.po ${pot})
  endforeach()
  # The texts of the data files that are translated where they are drawn, listed for xgettext.
  add_custom_target(update-po
                    COMMAND ${Python3_EXECUTABLE} tools/data_texts.py game po/data-texts.cpp
                    COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=TrFormat:1 --keyword=N_
                            --add-comments=TRANSLATORS: --package-name=vorpexbox --msgid-bugs-address=${VORPEX_HOMEPAGE}
                            --sort-by-file -o ${pot} ${VORPEX_TRANSLATED_SOURCES} po/data-texts.cpp
                    COMMAND ${XGETTEXT} --join-existing --language=Desktop --keyword= --keyword=GenericName --keyword=Comment
                            --keyword=Keywords -o ${pot} dist/vorpexbox.desktop.in
                    COMMAND ${XGETTEXT} --join-existing --its=/usr/share/gettext/its/metainfo.its -o ${pot}
                            dist/${VORPEX_APPSTREAM_ID}.metainfo.xml.in
                    ${merges}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
endif()
