# Reads NEWS (one entry per release, newest first: a "Quorvex VERSION (DATE)" line, then its
# indented text) into the metainfo's release records. The newest entry must name the project's
# version and release date, so a release cannot ship with a stale NEWS or metainfo.
set(QUORVEX_NEWS ${CMAKE_CURRENT_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVEX_NEWS})
file(STRINGS ${QUORVEX_NEWS} news_lines)

set(QUORVEX_METAINFO_RELEASES "")
set(news_version "")
set(news_text "")
set(news_newest "")
macro(quorvex_add_release)
  if(news_version)
    string(STRIP "${news_text}" news_text)
    string(REPLACE "&" "&amp;" news_text "${news_text}")
    string(REPLACE "<" "&lt;" news_text "${news_text}")
    string(REPLACE ">" "&gt;" news_text "${news_text}")
    string(APPEND QUORVEX_METAINFO_RELEASES
           "    <release version=\"${news_version}\" date=\"${news_date}\">\n"
           "      <description>\n        <p>${news_text}</p>\n      </description>\n"
           "    </release>\n")
    if(NOT news_newest)
      set(news_newest "${news_version} (${news_date})")
    endif()
  endif()
endmacro()
foreach(line IN LISTS news_lines)
  if(line MATCHES "^Quorvex ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    quorvex_add_release()
    set(news_version ${CMAKE_MATCH_1})
    set(news_date ${CMAKE_MATCH_2})
    set(news_text "")
  elseif(line MATCHES "^[ \t]+(.*)$")
    string(APPEND news_text " ${CMAKE_MATCH_1}")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "NEWS: not a release heading nor indented text: ${line}")
  endif()
endforeach()
quorvex_add_release()
string(STRIP "${QUORVEX_METAINFO_RELEASES}" QUORVEX_METAINFO_RELEASES)
if(NOT news_newest STREQUAL "${PROJECT_VERSION} (${QUORVEX_RELEASE_DATE})")
  message(FATAL_ERROR "NEWS starts with '${news_newest}', not the project's "
                      "'${PROJECT_VERSION} (${QUORVEX_RELEASE_DATE})'")
endif()

set(QUORVEX_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(QUORVEX_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${QUORVEX_PACKAGING}/${QUORVEX_APP_ID}.metainfo.xml.in
               ${QUORVEX_GENERATED}/${QUORVEX_APP_ID}.metainfo.xml @ONLY)

# Man pages carry the version and release date; they are installed compressed, the way
# man-db and the Debian tools expect them. Usage: quorvex_man_page(SOURCE NAME), where SOURCE is
# a roff template with @PROJECT_VERSION@, @QUORVEX_RELEASE_DATE@ and the project's addresses.
function(quorvex_man_page source name)
  set(page ${QUORVEX_GENERATED}/${name}.1)
  configure_file(${source} ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
                     COMMAND gzip -9 -n -c ${page} > ${page}.gz
                     DEPENDS ${page}
                     COMMENT "Compressing the man page ${name}(1)")
  add_custom_target(man_${name} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
