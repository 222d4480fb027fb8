# quorvane_forbid_widgets(target): the target's sources fail to compile when they include a
# widget header, directly or through another header.
#
# The target is compiled with an include folder searched before the source tree. It holds a
# stand-in for every header of the widget runtime (platform/widgets/) and of the windows (the
# headers directly in a subsystem folder; the model's are in its model/ sub-folder), and for
# the global headers of Qt's widget and print modules that every one of their headers
# includes. Each stand-in is an #error naming the header. The stand-ins are made from the
# folders at configure time, so a new widget or window header is covered without a list.
set(QUORVANE_WIDGET_GUARD_DIR ${CMAKE_BINARY_DIR}/widget-guard)
file(REMOVE_RECURSE ${QUORVANE_WIDGET_GUARD_DIR})
file(GLOB QUORVANE_WIDGET_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/platform/widgets/*.h ${CMAKE_SOURCE_DIR}/app/*.h)
foreach(sub ${QUORVANE_SUBSYSTEMS})
  file(GLOB sub_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${sub}/*.h)
  list(APPEND QUORVANE_WIDGET_HEADERS ${sub_headers})
endforeach()
list(APPEND QUORVANE_WIDGET_HEADERS QtWidgets/qtwidgetsglobal.h QtPrintSupport/qtprintsupportglobal.h)
foreach(header ${QUORVANE_WIDGET_HEADERS})
  file(WRITE ${QUORVANE_WIDGET_GUARD_DIR}/${header}
    "#error \"${header} is a widget or window header: this library is kept free of widgets\"\n")
endforeach()

function(quorvane_forbid_widgets target)
  target_include_directories(${target} BEFORE PRIVATE ${QUORVANE_WIDGET_GUARD_DIR})
endfunction()
