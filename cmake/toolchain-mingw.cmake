# Cross-build for Windows with Debian's mingw-w64 compilers of the posix thread
# model (the win32 ones lack std::thread), for the processor that the
# toolchain file including this one sets in CMAKE_SYSTEM_PROCESSOR. Programs
# are linked statically against the compiler's run-time libraries, so the .exe
# files run without further DLLs. Tests run through wine (the 64-bit build only).
set(CMAKE_SYSTEM_NAME Windows)
set(MINGW_TRIPLET ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A Qt built for the target (scripts/build-qt-windows.sh) is searched in its
# own prefix, given as VORLUX_QT_PREFIX.
if(VORLUX_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VORLUX_QT_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORLUX_QT_PREFIX)
