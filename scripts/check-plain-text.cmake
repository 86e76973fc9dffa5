# Fails when window code shows text in a way that lets Qt read it as markup.
# Much of what the windows show comes from outside the program (sentences,
# AIS names, names of files, charts, routes and waypoints, log records), and
# Qt takes a label's text or a tool tip that looks like HTML for rich text:
# "<img src=/dev/zero>" on the status line reads /dev/zero as a picture. So
# every label is made, and every tool tip and window title set, in
# platform/QtPlainText.h (through SetHint for hints), every box goes through
# the Ui seam, and nothing asks for automatic or rich text or sets HTML. Only
# src/platform touches Qt's own calls. (The help window's browser shows the
# help file's pages, HTML by design, from their source and nothing else.)
#   cmake -DSRC=<source>/src -P scripts/check-plain-text.cmake
set(id "[A-Za-z_][A-Za-z0-9_]*")
# Widgets that guess their text's format: made only in src/platform.
set(guessing QLabel QMessageBox QInputDialog QProgressDialog QErrorMessage QTextEdit)
# Qt's calls that set a text Qt reads for markup.
set(markup_calls "(setToolTip|setStatusTip|setWhatsThis|setWindowTitle|setWindowIconText)[ \t]*\\("
                 "(QToolTip|QWhatsThis)[ \t]*::"
                 "QMessageBox[ \t]*::[ \t]*(about|aboutQt|critical|information|question|warning)[ \t]*\\(")
set(format_call "setTextFormat[ \t]*\\(")
set(plain_format "setTextFormat[ \t]*\\([ \t]*Qt::PlainText[ \t]*\\)")
set(html_call "(setHtml|insertHtml|appendHtml)[ \t]*\\(")
list(JOIN guessing "|" any_guessing)
set(candidate "${any_guessing}|setToolTip|setStatusTip|setWhatsThis|setWindowTitle|setWindowIconText|QToolTip|QWhatsThis|setTextFormat|Html")

set(failures 0)
file(GLOB_RECURSE files ${SRC}/*.cpp ${SRC}/*.h)
foreach(file ${files})
  file(RELATIVE_PATH name ${SRC} ${file})
  if(name MATCHES "^platform/")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "${candidate}")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*//.*" "" code "${line}")
    set(fault "")
    foreach(widget ${guessing})
      # new QLabel, QLabel(...) or {...}, make_unique<QLabel>(...), QLabel
      # label(...) or a QLabel member, a class derived from QLabel
      foreach(making "(^|[^A-Za-z0-9_])new[ \t]+${widget}([^A-Za-z0-9_]|$)" "(^|[^A-Za-z0-9_])${widget}[ \t]*[({]"
                     "<${widget}>[ \t]*\\(" "(^|[^A-Za-z0-9_])${widget}[ \t]+${id}[ \t]*[({;]"
                     "public[ \t]+${widget}([^A-Za-z0-9_]|$)")
        if(code MATCHES "${making}")
          set(fault "makes a widget that guesses its text's format (use platform::NewLabel or the Ui seam)")
        endif()
      endforeach()
    endforeach()
    foreach(call ${markup_calls})
      if(code MATCHES "${call}")
        set(fault "sets a text Qt may read as markup (use SetHint or platform::SetTitle)")
      endif()
    endforeach()
    if(code MATCHES "${format_call}" AND NOT code MATCHES "${plain_format}")
      set(fault "asks for a text format other than plain text")
    endif()
    if(code MATCHES "${html_call}")
      set(fault "shows text as HTML")
    endif()
    if(NOT fault STREQUAL "")
      message(SEND_ERROR "${name} ${fault}: ${line}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} text(s) that Qt may read as markup; see platform/QtPlainText.h")
endif()
