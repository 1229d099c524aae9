# The window program for Windows: one .exe without DLLs, against a static Qt.

# A window program: no console window opens with it.
set_target_properties(vorlux-file-converter PROPERTIES WIN32_EXECUTABLE ON)

if(VORLUX_QT_PLUGINS)
  qt_import_plugins(vorlux-file-converter INCLUDE ${VORLUX_QT_PLUGINS})

  # Qt's German texts (file dialogs, standard buttons, context menus) are
  # compiled in: there is no translations folder beside the .exe. The file is
  # the same on every platform (Debian: qt6-translations-l10n).
  find_file(VORLUX_QTBASE_DE_QM qtbase_de.qm
    PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set_source_files_properties(${VORLUX_QTBASE_DE_QM} PROPERTIES QT_RESOURCE_ALIAS qtbase_de.qm)
  qt_add_resources(vorlux_gui qt_translations PREFIX /qt/translations FILES ${VORLUX_QTBASE_DE_QM})
  target_compile_definitions(vorlux_gui PUBLIC VORLUX_QT_TRANSLATIONS_BUILT_IN)
endif()

# The .exe's icon (cmake/windows-icon.cmake), its German version information
# and its manifest (per-monitor DPI awareness, common controls 6).
set(VORLUX_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/windows/vorlux-file-converter.manifest)
configure_file(windows/vorlux-file-converter.rc.in ${CMAKE_CURRENT_BINARY_DIR}/vorlux-file-converter.rc @ONLY)
target_sources(vorlux-file-converter PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vorlux-file-converter.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/vorlux-file-converter.rc PROPERTIES
  OBJECT_DEPENDS "${VORLUX_ICO};${VORLUX_MANIFEST}")
add_dependencies(vorlux-file-converter vorlux_ico)
