# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSTUB=file -DOUT=file -P RuntimeDepends.cmake: the Debian dependencies
# on the libraries opened at run time, as dpkg-shlibdeps computes them for a
# stub linked with exactly those libraries; the C and C++ run-time libraries
# every program needs are left to the package's own computed dependencies.
set(work ${OUT}.d)
file(REMOVE_RECURSE ${work})
# dpkg-shlibdeps reads the source package's control file.
file(WRITE ${work}/debian/control "Source: fd40\n\nPackage: fd40\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O -xlibc6 -xlibstdc++6 -xlibgcc-s1 -xlibasan8 -xlibubsan1 -e${STUB}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${work})
if(failed OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${err}")
endif()
file(WRITE ${OUT} "${CMAKE_MATCH_1}")
