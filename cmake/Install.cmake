# Install rules and the Debian package.
#
# The program folder is kept whole under lib/quorvel (the programs find
# config/, help/ and demo/ beside themselves); the two commands reach the PATH
# as relative symlinks in bin. The marker file config/installed tells the
# programs that this folder is shared: they write their own state to the
# user's configuration folder instead.
include(GNUInstallDirs)
set(QUORVEL_APP_ID org.quorvel.Quorvel)
set(QUORVEL_PROGRAM_DIR lib/quorvel)
set(QUORVEL_STAGE ${CMAKE_BINARY_DIR}/install-stage)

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

# ---- the program folder ------------------------------------------------------
set(_programs quorvel-cli)
if(QUORVEL_BUILD_GUI)
  list(APPEND _programs quorvel)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${QUORVEL_PROGRAM_DIR})

# The configuration, pictures, demo ROMs and examples are generated afresh at
# install time: the copies in the build folder may hold a developer's autoload
# and recent ROMs.
install(CODE "
  file(REMOVE_RECURSE \"${QUORVEL_STAGE}\")
  execute_process(COMMAND \"$<TARGET_FILE:quorvel-cli>\" make-demo \"${QUORVEL_STAGE}\" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR \"quorvel-cli make-demo failed\")
  endif()
  execute_process(COMMAND \"$<TARGET_FILE:quorvel-cli>\" make-examples \"${QUORVEL_STAGE}\" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR \"quorvel-cli make-examples failed\")
  endif()")
install(DIRECTORY ${QUORVEL_STAGE}/config ${QUORVEL_STAGE}/demo DESTINATION ${QUORVEL_PROGRAM_DIR})
install(FILES dist/config-installed DESTINATION ${QUORVEL_PROGRAM_DIR}/config RENAME installed)
install(DIRECTORY help DESTINATION ${QUORVEL_PROGRAM_DIR})
install(DIRECTORY ${QUORVEL_STAGE}/help/examples DESTINATION ${QUORVEL_PROGRAM_DIR}/help)

foreach(_program ${_programs})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/links)
  file(CREATE_LINK ../${QUORVEL_PROGRAM_DIR}/${_program} ${CMAKE_BINARY_DIR}/links/${_program} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/links/${_program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# ---- desktop integration -------------------------------------------------------
install(FILES ${MAN_DIR}/quorvel-cli.1.gz ${MAN_DIR}/quorvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(QUORVEL_BUILD_GUI)
  install(FILES dist/${QUORVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/dist/${QUORVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES dist/icons/${QUORVEL_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(_size 16 32 48 64 128 256)
    install(FILES dist/icons/${_size}/${QUORVEL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
  endforeach()
endif()
install(FILES dist/${QUORVEL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${QUORVEL_APP_ID}.xml)

# Debian's documentation files: the copyright and a changelog in Debian's format.
set(_doc ${CMAKE_BINARY_DIR}/dist/doc)
configure_file(dist/changelog.in ${_doc}/changelog @ONLY)
execute_process(COMMAND gzip -9nc INPUT_FILE ${_doc}/changelog OUTPUT_FILE ${_doc}/changelog.gz)
install(FILES dist/copyright ${_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel)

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
# The platform plugins are loaded at run time, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)
