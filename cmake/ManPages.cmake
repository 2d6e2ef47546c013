# Writes OUT_DIR/quorvel-cli.1 from the output of `CLI --help`, and
# OUT_DIR/quorvel.1 for the window. Run by the build (cmake -P).
#
# The help text's layout: the usage lines first, then sections whose title
# ends in ':' at the start of a line; an entry (a command's usage line, an
# option) is indented by two blanks, its description by six.
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${CLI} --help failed")
endif()

# Text as roff reads it: backslashes and minus signs escaped, no line that
# starts with a control character.
function(roff_escape in out)
  string(REPLACE "\\" "\\e" t "${in}")
  string(REPLACE "-" "\\-" t "${t}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" t "${t}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" t "${t}")
  set(${out} "${t}" PARENT_SCOPE)
endfunction()

# CMake lists split at ';' and nest at brackets: both are kept out of the way
# while the text is handled line by line.
string(REPLACE ";" "@SEMI@" help "${help}")
string(REPLACE "[" "@LB@" help "${help}")
string(REPLACE "]" "@RB@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(synopsis "")
set(body "")
set(section "")
foreach(line IN LISTS lines)
  string(REPLACE "@SEMI@" ";" line "${line}")
  string(REPLACE "@LB@" "[" line "${line}")
  string(REPLACE "@RB@" "]" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^([A-Z][a-z ]+):$")
    string(TOUPPER "${CMAKE_MATCH_1}" section)
    if(section MATCHES " ")
      string(APPEND body ".SH \"${section}\"\n")
    else()
      string(APPEND body ".SH ${section}\n")
    endif()
  elseif(section STREQUAL "")
    string(REGEX REPLACE "^usage: " "" line "${line}")
    string(STRIP "${line}" line)
    roff_escape("${line}" line)
    string(APPEND synopsis "${line}\n.br\n")
  elseif(line MATCHES "^      (.*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND body "${text}\n")
  elseif(line MATCHES "^  (.*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND body ".TP\n.B ${text}\n")
  else()
    roff_escape("${line}" text)
    string(APPEND body "${text}\n")
  endif()
endforeach()

file(WRITE ${OUT_DIR}/quorvel-cli.1 ".TH QUORVEL\\-CLI 1 \"\" \"Quorvel ${VERSION}\" \"User Commands\"
.SH NAME
quorvel\\-cli \\- the Quorvel level editor without a screen
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
.B quorvel\\-cli
opens Game Boy ROMs of Tumbo 2 and Vargo as the editor window does, and
reports, renders, exports, patches and builds them without a screen.
It never writes the ROM it reads, and a command that fails writes nothing.
${body}.SH EXAMPLES
List the levels of a ROM:
.PP
.nf
.RS
quorvel\\-cli info Tumbo2\\-demo.gb
.RE
.fi
.PP
Draw level 3 at 8 pixels per block, without sprites:
.PP
.nf
.RS
quorvel\\-cli render Tumbo2\\-demo.gb \\-\\-level=3 \\-\\-zoom=8 \\-\\-no\\-sprites \\-o level3.png
.RE
.fi
.PP
Import two patch files and write the patched ROM and an IPS patch of it:
.PP
.nf
.RS
quorvel\\-cli build game.gb \\-\\-import map.tpf \\-\\-import credits.tpf \\-o game\\-new.gb \\-\\-ips game.ips
.RE
.fi
.PP
Build the ROM from the recovery journal the window left after a crash:
.PP
.nf
.RS
quorvel\\-cli recover ~/.local/state/Quorvel/recovery.tpf \\-o rescued.gb
.RE
.fi
.SH SEE ALSO
.BR quorvel (1)
.PP
The help page, \\fI/usr/share/quorvel/help/help.htm\\fR when installed.
")

file(WRITE ${OUT_DIR}/quorvel.1 ".TH QUORVEL 1 \"\" \"Quorvel ${VERSION}\" \"User Commands\"
.SH NAME
quorvel \\- level editor for two Game Boy platform games
.SH SYNOPSIS
.B quorvel
.RI [ ROM.gb | FILE.tpf | MAP.tmx ]
.br
.B quorvel \\-\\-help
|
.B \\-\\-version
.SH DESCRIPTION
.B quorvel
opens the editor window on a ROM (a \\fB.gb\\fR file), or imports a patch file
(\\fB.tpf\\fR) into the ROM opened at start. Without an argument it opens the ROM
it opened last. The help page (F1) describes every page of the window.
.PP
Only one window runs at a time. While it runs, a second
.B quorvel FILE
(what a file manager starts) hands the file to that window and ends: a ROM is
opened there (after the question about edits no build has written), a patch
file or Tiled map (\\fB.tpf\\fR, \\fB.tmx\\fR, \\fB.tmj\\fR) is imported as
File > Import does, and the window comes to the front; without a file the
window only comes to the front.
.PP
\"Patch ROM\" writes \\fI<game> Patched.gb\\fR beside the opened ROM, or into the
documents folder when that folder cannot be written (run from its build folder,
the program writes it into its own folder).
.SH OPTIONS
.TP
.BR \\-h \", \" \\-\\-help
Prints the command line and where the files are, and ends with status 0.
.TP
.B \\-\\-version
Prints the version and ends with status 0.
.SH EXIT STATUS
0 when the window was closed, or the file was handed to the running window;
1 when a running window did not take the file.
.SH FILES
.TP
.I $XDG_CONFIG_HOME/Quorvel/config.ini
The settings (by default \\fI~/.config/Quorvel\\fR): the ROM opened at start, the
recent ROMs, the emulator. Read first; the shipped files are the fallback, and a
user's own game files or pictures there win over them.
.TP
.I $XDG_STATE_HOME/Quorvel/recovery.tpf
The journal of edits no build has written (by default
\\fI~/.local/state/Quorvel\\fR), offered for restoring after a crash;
.BR quorvel\\-cli \" recover\" builds a ROM from it.
.TP
.I /usr/share/quorvel/config
The game configuration and pictures the program ships with; never written.
.TP
.I /usr/share/quorvel/demo
The demo ROMs \\fITumbo2\\-demo.gb\\fR and \\fIVargo\\-demo.gb\\fR, made by the program.
.TP
.I /usr/share/quorvel/help
The help page and example patch files.
.PP
Run from its build folder, the program reads and writes the \\fIconfig\\fR folder
beside it instead and keeps its journal there.
.SH EXAMPLES
Open the demo ROM:
.PP
.nf
.RS
quorvel /usr/share/quorvel/demo/Tumbo2\\-demo.gb
.RE
.fi
.PP
Import a patch file into the ROM that is open (or the one opened last):
.PP
.nf
.RS
quorvel level4.tpf
.RE
.fi
.SH SEE ALSO
.BR quorvel\\-cli (1)
")
