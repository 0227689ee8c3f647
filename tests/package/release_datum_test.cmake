# The changelog's date of a release day: weekdays across leap days, the turn
# of the year and the century rules, as a calendar gives them.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReleaseDatum.cmake)

set(faelle
  "2026-12-13|Sun, 13 Dec 2026 12:00:00 +0000"
  "2026-01-01|Thu, 01 Jan 2026 12:00:00 +0000"
  "2026-02-28|Sat, 28 Feb 2026 12:00:00 +0000"
  "2026-03-01|Sun, 01 Mar 2026 12:00:00 +0000"
  "2024-02-29|Thu, 29 Feb 2024 12:00:00 +0000"
  "1999-12-31|Fri, 31 Dec 1999 12:00:00 +0000"
  "2000-01-01|Sat, 01 Jan 2000 12:00:00 +0000"
  "2000-02-29|Tue, 29 Feb 2000 12:00:00 +0000"
  "2100-03-01|Mon, 01 Mar 2100 12:00:00 +0000")
foreach(fall IN LISTS faelle)
  string(REPLACE "|" ";" fall "${fall}")
  list(GET fall 0 tag)
  list(GET fall 1 erwartet)
  mn_rfc2822_datum(ergebnis ${tag})
  if(NOT ergebnis STREQUAL erwartet)
    message(SEND_ERROR "${tag}: '${ergebnis}', erwartet '${erwartet}'")
  endif()
endforeach()
