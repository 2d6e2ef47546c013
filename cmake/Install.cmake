# Install rules and the Debian package.
#
# The programs go to libexec/quorvel, the commands reach the PATH as relative
# symlinks in bin; what does not depend on the machine (configuration,
# help, demo ROMs, examples) goes to share/quorvel, where the programs find
# it from their own folder (../../share/quorvel). The marker file
# config/installed tells them that this folder is shared: they write their
# own state to the user's folders instead.
include(GNUInstallDirs)
set(QUORVEL_APP_ID org.quorvel.quorvel)
# The data is found two levels up from the programs.
set(QUORVEL_PROGRAM_DIR libexec/quorvel)
set(QUORVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorvel)
set(QUORVEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel)

# ---- man pages, made from the command line's own help at build time ----------
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
add_custom_command(
  OUTPUT ${MAN_DIR}/quorvel-cli.1.gz ${MAN_DIR}/quorvel.1.gz
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:quorvel-cli> -DOUT_DIR=${MAN_DIR}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/ManPages.cmake
  COMMAND gzip -9nf ${MAN_DIR}/quorvel-cli.1 ${MAN_DIR}/quorvel.1
  DEPENDS quorvel-cli ${CMAKE_SOURCE_DIR}/cmake/ManPages.cmake
  COMMENT "Writing the man pages")
add_custom_target(man_pages ALL DEPENDS ${MAN_DIR}/quorvel-cli.1.gz)

configure_file(dist/${QUORVEL_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/dist/${QUORVEL_APP_ID}.metainfo.xml @ONLY)

# ---- the programs ------------------------------------------------------------
set(_programs quorvel-cli)
if(QUORVEL_BUILD_GUI)
  list(APPEND _programs quorvel)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${QUORVEL_PROGRAM_DIR})
# What `make install` builds first: the installed files, not the tests.
add_custom_target(installables DEPENDS ${MAN_DIR}/quorvel-cli.1.gz)
add_dependencies(installables ${_programs})

foreach(_program ${_programs})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/links)
  file(CREATE_LINK ../${QUORVEL_PROGRAM_DIR}/${_program} ${CMAKE_BINARY_DIR}/links/${_program} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/links/${_program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# ---- the data ----------------------------------------------------------------
# The configuration, pictures, demo ROMs and examples are generated afresh at
# install time (the copies in the build folder may hold a developer's
# autoload and recent ROMs), in a temporary folder outside the build tree: an
# install as root leaves the build tree as it was.
install(CODE "
  execute_process(COMMAND mktemp -d -t quorvel-install.XXXXXX
                  OUTPUT_VARIABLE _stage OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR NOT IS_DIRECTORY \"\${_stage}\")
    message(FATAL_ERROR \"cannot make a temporary folder\")
  endif()
  foreach(_what make-demo make-examples)
    execute_process(COMMAND \"$<TARGET_FILE:quorvel-cli>\" \${_what} \"\${_stage}\" RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      file(REMOVE_RECURSE \"\${_stage}\")
      message(FATAL_ERROR \"quorvel-cli \${_what} failed\")
    endif()
  endforeach()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${QUORVEL_DATA_DIR}\" TYPE DIRECTORY
       FILES \"\${_stage}/config\" \"\${_stage}/demo\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${QUORVEL_DATA_DIR}/help\" TYPE DIRECTORY
       FILES \"\${_stage}/help/examples\")
  file(REMOVE_RECURSE \"\${_stage}\")")
install(FILES dist/config-installed DESTINATION ${QUORVEL_DATA_DIR}/config RENAME installed)
install(DIRECTORY help/ DESTINATION ${QUORVEL_DATA_DIR}/help)

# README, NEWS and the examples (a link to the ones the Help menu opens).
set(_doc ${CMAKE_BINARY_DIR}/dist/doc)
file(MAKE_DIRECTORY ${_doc})
file(CREATE_LINK ../../quorvel/help/examples ${_doc}/examples SYMBOLIC)
install(FILES ${_doc}/examples DESTINATION ${QUORVEL_DOC_DIR})
install(FILES README.md NEWS DESTINATION ${QUORVEL_DOC_DIR})
install(FILES dist/quorvel.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)

# ---- desktop integration -------------------------------------------------------
install(FILES ${MAN_DIR}/quorvel-cli.1.gz ${MAN_DIR}/quorvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(QUORVEL_BUILD_GUI)
  install(FILES dist/${QUORVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/dist/${QUORVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES dist/icons/${QUORVEL_APP_ID}.svg DESTINATION ${_icons}/scalable/apps)
endif()
install(FILES dist/icons/application-x-quorvel-patch.svg DESTINATION ${_icons}/scalable/mimetypes)
foreach(_size 16 22 24 32 48 64 128 256 512)
  if(QUORVEL_BUILD_GUI)
    install(FILES dist/icons/${_size}/${QUORVEL_APP_ID}.png DESTINATION ${_icons}/${_size}x${_size}/apps)
  endif()
  install(FILES dist/icons/${_size}/application-x-quorvel-patch.png
          DESTINATION ${_icons}/${_size}x${_size}/mimetypes)
endforeach()
install(FILES dist/${QUORVEL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${QUORVEL_APP_ID}.xml)

# Debian's documentation files: the copyright and a changelog in Debian's format.
configure_file(dist/changelog.in ${_doc}/changelog @ONLY)
execute_process(COMMAND gzip -9nc INPUT_FILE ${_doc}/changelog OUTPUT_FILE ${_doc}/changelog.gz)
install(FILES dist/copyright ${_doc}/changelog.gz DESTINATION ${QUORVEL_DOC_DIR})
install(FILES dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorvel)

# Installed into a live system (no DESTDIR): the caches the desktop reads are
# brought up to date, as the package's triggers do for the .deb.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(_share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    foreach(_tool \"update-mime-database;\${_share}/mime\"
                  \"update-desktop-database;-q;\${_share}/applications\"
                  \"gtk-update-icon-cache;-q;-t;-f;\${_share}/icons/hicolor\")
      list(POP_FRONT _tool _name)
      find_program(_found_\${_name} \${_name})
      if(_found_\${_name})
        string(REPLACE \";\" \" \" _shown \"\${_tool}\")
        message(STATUS \"Updating: \${_name} \${_shown}\")
        execute_process(COMMAND \${_found_\${_name}} \${_tool})
      endif()
    endforeach()
  endif()")

# ---- the Debian package: `make package` ---------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <dev@quorvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level editor for two Game Boy platform games")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel edits the levels of Game Boy ROMs of Tumbo 2 (full support) and
Vargo (reduced support): maps, blocks, sprites, borders, credits and tile
maps. It builds patched ROMs and patch files, and has a command line,
quorvel-cli, that works without a screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The emulator F5 starts, and the map editor levels go to and come back from.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mgba-qt | mgba-sdl, tiled")
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)
