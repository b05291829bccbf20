# Installed like a desktop program: the program and its tool in bin/, the data in share/pellimor/
# (as the content build made them, never from the folder the program ran in), the desktop entry,
# metainfo, icons, manual pages and the Debian documents; and the Debian package made from it by
# CPack.

set(PELLIMOR_MAINTAINER "Pellimor developers <pellimor@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/pellimor-256.png
  COMMAND pellimor-data icon ${PROJECT_SOURCE_DIR}/resources/art/app_icon.svg ${CMAKE_BINARY_DIR}/pellimor-256.png 256
  DEPENDS pellimor-data ${PROJECT_SOURCE_DIR}/resources/art/app_icon.svg
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/pellimor-256.png)

# Debian wants manual pages and changelogs compressed without a name or time stamp, so that
# the package is the same from one build to the next.
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${packaging_out}/changelog @ONLY)
set(packaging_gz)
foreach(pair "man/pellimor.1;pellimor.1" "man/pellimor-data.1;pellimor-data.1" "changelog;changelog")
  list(GET pair 0 source)
  list(GET pair 1 name)
  if(source STREQUAL "changelog")
    set(source ${packaging_out}/changelog)
  else()
    set(source ${CMAKE_CURRENT_LIST_DIR}/${source})
  endif()
  add_custom_command(
    OUTPUT ${packaging_out}/gz/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${packaging_out}/gz/${name}
    COMMAND gzip -9nf ${packaging_out}/gz/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND packaging_gz ${packaging_out}/gz/${name}.gz)
endforeach()
add_custom_target(packaging_documents ALL DEPENDS ${packaging_gz})

# The hardening Debian builds its own programs with (fortify needs an optimised build).
foreach(program pellimor pellimor-data)
  target_link_options(${program} PRIVATE "LINKER:-z,relro,-z,now")
  target_compile_definitions(${program} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endforeach()

install(TARGETS pellimor pellimor-data RUNTIME DESTINATION bin)
# The patterns see whole paths, so they are anchored at the folder (whose own path may hold "/tmp/").
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" installation_re "${PELLIMOR_BUILT_DATA_DIR}")
# The data as the content build made it, never the folder the program runs in. The data files
# are 644 and its folders 755 whatever the builder's umask made them.
install(DIRECTORY ${PELLIMOR_BUILT_DATA_DIR}/ DESTINATION share/pellimor
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  REGEX "^${installation_re}/usrdat/(uname\\.dat|WordStatus-[^/]*|backup)$" EXCLUDE
  REGEX "^${installation_re}/(tmp|usrpic|deletedpics)/.+" EXCLUDE
  REGEX "^${installation_re}/dat/server\\.txt$" EXCLUDE)
install(FILES packaging/pellimor.desktop DESTINATION share/applications)
install(FILES packaging/io.github.pellimor.Pellimor.metainfo.xml DESTINATION share/metainfo)
install(FILES resources/art/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME pellimor.svg)
install(FILES ${CMAKE_BINARY_DIR}/pellimor-256.png DESTINATION share/icons/hicolor/256x256/apps RENAME pellimor.png)
install(FILES ${packaging_out}/gz/pellimor.1.gz ${packaging_out}/gz/pellimor-data.1.gz DESTINATION share/man/man1)
install(FILES packaging/copyright ${packaging_out}/gz/changelog.gz DESTINATION share/doc/pellimor)
install(FILES packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME pellimor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellimor)
set(CPACK_PACKAGE_VENDOR "Pellimor")
set(CPACK_PACKAGE_CONTACT "${PELLIMOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English words for young Chinese-speaking children")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/Staging.cmake)
set(CPACK_PELLIMOR_STRIP ${CMAKE_STRIP})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs (files, prompts) speak Chinese with Qt's translations. 跟读 listens with
# pocketsphinx and its US English model, which the program loads from /usr/share/pocketsphinx.
# A parent's new word is spoken by flite, in the recordings' voice.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "espeak-ng-data, fonts-noto-cjk, qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, libpocketsphinx3, pocketsphinx-en-us, flite")
# The help and the download page open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# What pellimor-data build runs and draws with.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-color-emoji, openclipart-svg")
include(CPack)
