# mn_rfc2822_datum(<out> <JJJJ-MM-TT>): the day at noon UTC as the Debian
# changelog writes it ("Sun, 13 Dec 2026 12:00:00 +0000"). Computed here, as
# only GNU date reads a given day and the build needs no date tool; the
# weekday by Sakamoto's method (Gregorian calendar).
function(mn_rfc2822_datum out datum)
  if(NOT datum MATCHES "^([0-9][0-9][0-9][0-9])-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$")
    message(FATAL_ERROR "'${datum}' ist kein Datum JJJJ-MM-TT")
  endif()
  set(jahrestext ${CMAKE_MATCH_1})
  set(tagestext ${CMAKE_MATCH_3})
  math(EXPR jahr "${CMAKE_MATCH_1}")
  math(EXPR monat "${CMAKE_MATCH_2} - 1")
  math(EXPR tag "${CMAKE_MATCH_3}")
  set(versaetze 0 3 2 5 0 3 5 1 4 6 2 4)
  set(monate Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(wochentage Sun Mon Tue Wed Thu Fri Sat)
  list(GET versaetze ${monat} versatz)
  list(GET monate ${monat} monatsname)
  if(monat LESS 2)
    math(EXPR jahr "${jahr} - 1") # January and February count with the year before
  endif()
  math(EXPR w "(${jahr} + ${jahr} / 4 - ${jahr} / 100 + ${jahr} / 400 + ${versatz} + ${tag}) % 7")
  list(GET wochentage ${w} wochentag)
  set(${out} "${wochentag}, ${tagestext} ${monatsname} ${jahrestext} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
