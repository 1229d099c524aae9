# The programs' icon for Windows (16 to 256 pixels, rendered from our SVG),
# shared by the resources of vorlux-file-converter.exe and fmsconv.exe and by
# the installer: VORLUX_ICO, made by the target vorlux_ico.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon_dir ${CMAKE_BINARY_DIR}/icon)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256)
  set(png ${icon_dir}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/resources/icon.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/icon.svg
    VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
# The 256-pixel picture is stored as PNG, the smaller ones as bitmaps.
list(POP_BACK icon_pngs large_png)
set(VORLUX_ICO ${icon_dir}/vorlux-file-converter.ico)
add_custom_command(OUTPUT ${VORLUX_ICO}
  COMMAND ${ICOTOOL} -c -o ${VORLUX_ICO} ${icon_pngs} --raw=${large_png}
  DEPENDS ${icon_pngs} ${large_png}
  VERBATIM)
add_custom_target(vorlux_ico DEPENDS ${VORLUX_ICO})
