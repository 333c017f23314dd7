# Reads NEWS (one entry per release, newest first: a "Quorvex VERSION (DATE)" line, then its
# indented text) into the metainfo's release records and the package's changelog, which Debian
# tools read in their own format. The newest entry must name the project's version and release
# date, so a release cannot ship with a stale NEWS or metainfo.
set(QUORVEX_NEWS ${CMAKE_CURRENT_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVEX_NEWS})
file(STRINGS ${QUORVEX_NEWS} news_lines)

# "Tue, 10 Dec 2024 00:00:00 +0000" for 2024-12-10 (Zeller's congruence for the weekday).
function(quorvex_rfc2822_date date out)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${date}")
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(m ${month})
  set(y ${year})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# TEXT as one "  * " item, wrapped before 80 columns.
function(quorvex_changelog_item text out)
  string(REPLACE " " ";" words "${text}")
  set(result "  *")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 78 AND NOT line STREQUAL "  *")
      string(APPEND result "\n    ${word}")
      set(line "    ${word}")
    else()
      string(APPEND result " ${word}")
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(QUORVEX_METAINFO_RELEASES "")
set(QUORVEX_CHANGELOG "")
set(news_version "")
set(news_text "")
set(news_newest "")
macro(quorvex_add_release)
  if(news_version)
    string(STRIP "${news_text}" news_text)
    quorvex_changelog_item("${news_text}" item)
    quorvex_rfc2822_date(${news_date} stamp)
    string(APPEND QUORVEX_CHANGELOG
           "quorvex (${news_version}) unstable; urgency=medium\n\n${item}\n\n"
           " -- The Quorvex developers <${QUORVEX_BUG_REPORT_ADDRESS}>  ${stamp}\n\n")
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
string(STRIP "${QUORVEX_CHANGELOG}" QUORVEX_CHANGELOG)
if(NOT news_newest STREQUAL "${PROJECT_VERSION} (${QUORVEX_RELEASE_DATE})")
  message(FATAL_ERROR "NEWS starts with '${news_newest}', not the project's "
                      "'${PROJECT_VERSION} (${QUORVEX_RELEASE_DATE})'")
endif()

set(QUORVEX_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(QUORVEX_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${QUORVEX_PACKAGING}/${QUORVEX_APP_ID}.metainfo.xml.in
               ${QUORVEX_GENERATED}/${QUORVEX_APP_ID}.metainfo.xml @ONLY)
file(CONFIGURE OUTPUT ${QUORVEX_GENERATED}/changelog CONTENT "${QUORVEX_CHANGELOG}\n" @ONLY)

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
