# Writes OUT_DIR/quorvel-cli.1 from the output of `CLI --help`, and
# OUT_DIR/quorvel.1 for the window. Run by the build (cmake -P).
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${CLI} --help failed")
endif()

# Text as roff reads it: backslashes and minus signs escaped, no line that
# starts with a control character.
function(roff_escape in out)
  string(REPLACE "\\" "\\e" t "${in}")
  string(REPLACE "-" "\\-" t "${t}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" t "${t}")
  set(${out} "${t}" PARENT_SCOPE)
endfunction()

roff_escape("${help}" help_roff)
set(files_text [=[
.SH FILES
.TP
.I <program folder>/config
The game configuration and pictures the program ships with, read-only when installed
(\fI/usr/lib/quorvel/config\fR).
.TP
.I $XDG_CONFIG_HOME/Quorvel/config.ini
The user's settings (by default \fI~/.config/Quorvel\fR) when the program folder is
installed or cannot be written: read first, the shipped files are the fallback.
Run from its build folder, the program keeps them in its own config folder.
.TP
.I <program folder>/help
The help page and example patch files.
]=])

file(WRITE ${OUT_DIR}/quorvel-cli.1 ".TH QUORVEL\\-CLI 1 \"\" \"Quorvel ${VERSION}\" \"User Commands\"
.SH NAME
quorvel\\-cli \\- the Quorvel level editor without a screen
.SH SYNOPSIS
.B quorvel\\-cli
.I COMMAND
.RI [ ARGS ]
.RB [ \\-\\-config\\-dir
.IR DIR ]
.br
.B quorvel\\-cli \\-\\-help
|
.B \\-\\-version
.SH DESCRIPTION
.B quorvel\\-cli
opens Game Boy ROMs of Tumbo 2 and Vargo as the editor window does, and
reports, renders, exports, patches and builds them without a screen.
\\fB\\-\\-level\\fR N is the 0\\-based index into the level table, as \\fBinfo\\fR lists it.
.SH COMMANDS
.nf
${help_roff}.fi
.SH EXIT STATUS
0 on success, 1 on an error (the message goes to standard error), 2 on a usage error.
${files_text}.SH SEE ALSO
.BR quorvel (1)
")

file(WRITE ${OUT_DIR}/quorvel.1 ".TH QUORVEL 1 \"\" \"Quorvel ${VERSION}\" \"User Commands\"
.SH NAME
quorvel \\- level editor for two Game Boy platform games
.SH SYNOPSIS
.B quorvel
.RI [ ROM.gb | PATCH.tpf ]
.br
.B quorvel \\-\\-version
.SH DESCRIPTION
.B quorvel
opens the editor window on a ROM (a \\fB.gb\\fR file), or imports a patch file
(\\fB.tpf\\fR) into the ROM opened at start. Without an argument it opens the ROM
it opened last. The help page (F1) describes every page of the window.
${files_text}.SH SEE ALSO
.BR quorvel\\-cli (1)
")
