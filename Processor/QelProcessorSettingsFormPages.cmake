# Run by the build after uic: cmake -DFORM=<ui header> -DPAGES=<names, comma-separated> -P this file.
#
# uic makes each tab page of a form parentless, fills it, and adds it to its tab
# widget only once it is complete. Under the application's style sheet every
# move of a widget into a new parent gives it and each widget below it the new
# parent's style again, with a style-change event each (combo boxes make their
# pop-ups for it, spin boxes and item views ask the style again), and polishes
# again every widget that was polished already: a page is restyled whole as it
# joins its tab widget, and a page inside a page once more as the outer page
# joins its own. For the pages named here the form is rewritten so that each is
# added to its tab widget as soon as it is made: its widgets are then made in
# their final place, and the page joins empty.
#
# The other pages keep uic's order: a tab widget's first page is shown (and so
# polished) as it joins, before the form's accessible names are set, and a page
# whose tables take their header sizes and looks from the style as it joins
# would look different polished later.
if(NOT FORM OR NOT PAGES)
  message(FATAL_ERROR "FORM and PAGES are needed")
endif()
string(REPLACE "," ";" PAGES "${PAGES}")
file(READ "${FORM}" text)
foreach(page IN LISTS PAGES)
  string(REGEX MATCH "\n( *)([A-Za-z0-9_]+)->addTab\\(${page}, QString\\(\\)\\);\n" add "${text}")
  if(NOT add)
    message(FATAL_ERROR "${FORM}: no tab widget adds the page ${page}")
  endif()
  set(indent "${CMAKE_MATCH_1}")
  set(tabs "${CMAKE_MATCH_2}")
  set(made "\n${indent}${page} = new QWidget();\n${indent}${page}->setObjectName(QString::fromUtf8(\"${page}\"));\n")
  string(FIND "${text}" "${made}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FORM}: the page ${page} is not made as a parentless QWidget")
  endif()
  string(REPLACE "${add}" "\n" text "${text}")
  string(REPLACE "${made}" "${made}${indent}${tabs}->addTab(${page}, QString());\n" text "${text}")
endforeach()
file(WRITE "${FORM}" "${text}")
