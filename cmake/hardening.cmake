# Hardened builds on Linux: every optimised build (Release, RelWithDebInfo,
# MinSizeRel; the Debian package is built from one) gets the hardening of
# Debian's build flags: _FORTIFY_SOURCE, the stack protector, format-string
# checks, read-only relocations bound at start (relro, now), and position-
# independent executables. The flags come from dpkg-buildflags where it exists,
# as the difference between all hardening features on and all off, so that its
# optimisation, debug and path-mapping flags stay CMake's own. Debug builds get
# only the position-independent executables, which Debian's compilers make
# anyway (_FORTIFY_SOURCE needs optimisation); the sanitizer and fuzzing builds
# stay as they are.
option(VORLUX_HARDENING "Harden optimised builds (Debian's hardening flags)" ON)

# The words of `dpkg-buildflags --get <kind>` with DEB_BUILD_MAINT_OPTIONS=<maint>.
function(vorlux_dpkg_buildflags out kind maint)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${maint} ${VORLUX_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} ist fehlgeschlagen")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# The flags that the hardening features add to one kind of flags.
function(vorlux_hardening_flags out kind)
  vorlux_dpkg_buildflags(on ${kind} hardening=+all)
  vorlux_dpkg_buildflags(off ${kind} hardening=-all)
  list(REMOVE_ITEM on ${off})
  set(${out} ${on} PARENT_SCOPE)
endfunction()

if(VORLUX_HARDENING AND NOT WIN32 AND NOT VORLUX_SANITIZE AND NOT VORLUX_FUZZ)
  find_program(VORLUX_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VORLUX_DPKG_BUILDFLAGS)
    vorlux_hardening_flags(cppflags CPPFLAGS)
    vorlux_hardening_flags(cxxflags CXXFLAGS)
    vorlux_hardening_flags(ldflags LDFLAGS)
    set(compile_flags ${cppflags} ${cxxflags})
  else()
    set(compile_flags -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
    set(ldflags -Wl,-z,relro -Wl,-z,now)
  endif()
  # Debian 12's dpkg does not give the stack clash protection yet; newer ones
  # do. (Newer ones also give -fcf-protection on x86, which comes in from there;
  # on Debian 12 it would have no effect, as its C library's start files are
  # not marked for it, so no program there can be.)
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fstack-clash-protection VORLUX_HAVE_STACK_CLASH_PROTECTION)
  if(VORLUX_HAVE_STACK_CLASH_PROTECTION AND NOT "-fstack-clash-protection" IN_LIST compile_flags)
    list(APPEND compile_flags -fstack-clash-protection)
  endif()
  foreach(flag ${compile_flags})
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
  endforeach()
  foreach(flag ${ldflags})
    add_link_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
  endforeach()
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  list(JOIN compile_flags " " shown_compile)
  list(JOIN ldflags " " shown_link)
  message(STATUS "Härtung (außer Debug): ${shown_compile} | ${shown_link} | PIE")
endif()
