# Checks that every bitmap id the gauges' chains name has its picture in the assets.
#
#   cmake -DIDS=FILE -DASSETS=DIR -DSTAMP=FILE -P check_bitmaps.cmake
#
# FILE is the output of `panelsim elements --ids`: one line per id, "ID GAUGE PATH", naming
# the first gauge and element that use it. A missing picture is an error naming each id, so a
# build never makes a module that would draw a blank where a gauge expects an image.
file(STRINGS "${IDS}" lines)
set(missing "")
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9]+) ([^ ]+) ([^ ]+)$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "check_bitmaps: unexpected line in ${IDS}: '${line}'")
  endif()
  math(EXPR count "${count} + 1")
  if(NOT EXISTS "${ASSETS}/${CMAKE_MATCH_1}.png")
    string(APPEND missing "\n  ${CMAKE_MATCH_1} (first named by ${CMAKE_MATCH_2}, element ${CMAKE_MATCH_3})")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "check_bitmaps: ${IDS} names no bitmap: the element listing failed")
endif()
if(missing)
  message(FATAL_ERROR "bitmap ids named by the gauges but missing from ${ASSETS} "
                      "(draw them with tools/make_bitmaps/make_bitmaps.py):${missing}")
endif()
file(WRITE "${STAMP}" "${count} bitmap ids, every one in ${ASSETS}\n")
