#!/bin/sh
# The strip the package's install runs (CMAKE_STRIP): as Debian's dh_strip
# does for programs, without the compiler's .comment and .note sections.
exec strip --remove-section=.comment --remove-section=.note "$@"
